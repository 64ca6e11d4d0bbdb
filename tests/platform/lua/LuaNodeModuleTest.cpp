// A script builds a screen from a layout, adds it to the running scene, and its buttons'
// clicks call back into the script.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pf/lua/LuaEngine.h"
#include "pf/ui/Button.h"
#include "pf/ui/Text.h"
#include "platform/ui/UiFixture.h"

namespace {

// Gives each test an image and a layout on disk, the running scene as the Lua global scene, and a
// list of the errors that scripts raise.
class LuaNodeModule : public pf::test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The image is written along with the layout because the button in Board.csb names it as
        // its normal picture.
        write("btn.png", pf::test::pngBytes(80, 40));
        write("Board.csb", R"({"layout": 1, "root": {"kind": "Layer", "name": "board", "size": [400, 300],
            "children": [
              {"kind": "Button", "name": "_pick", "position": [100, 100], "props": {"normal": "btn.png", "title": "?"}},
              {"kind": "Text", "name": "_win", "position": [200, 250], "props": {"text": "0"}},
              {"kind": "Node", "name": "plain"}]}})");
        lua_State* state = engine()->getLuaStack()->getLuaState();
        pf::lua::registerEngineModules(state);
        // The script gets the scene as a pf.Node, which is enough for the addChild and
        // getChildByName calls made on it.
        pf::lua::pushObject(state, static_cast<pf::Node*>(scene_), "pf.Node");
        lua_setglobal(state, "scene");
        engine()->setExceptionHandler(
            [this](const std::string& message, const std::string&) { errors_.push_back(message); });
    }
    void TearDown() override {
        // The handler holds a pointer to this fixture, so it is cleared before the fixture goes
        // away.
        engine()->setExceptionHandler(nullptr);
        UiFixture::TearDown();
    }
    static pf::lua::LuaEngine* engine() { return pf::lua::LuaEngine::getInstance(); }
    static int run(const std::string& code) { return engine()->executeString(code); }
    // Looks the board up by the name in the layout's root, and gives null until a script has added
    // it to the scene.
    pf::Node* board() const { return scene_->getChildByName("board"); }

    std::vector<std::string> errors_;
};

}  // namespace

TEST_F(LuaNodeModule, AScriptBuildsALayoutAndHearsItsClicks) {
    ASSERT_EQ(run("local board = pf.loadLayout('Board.csb')\n"
                  "scene:addChild(board)\n"
                  "local clicks = 0\n"
                  "board:getChildByName('_pick'):addClickEventListener(function()\n"
                  "  clicks = clicks + 1\n"
                  "  board:getChildByName('_pick'):setTitleText('won ' .. clicks)\n"
                  "  board:getChildByName('_win'):setString(tostring(clicks * 5))\n"
                  "end)\n"
                  "assert(board:getChildByName('missing') == nil)"),
              0)
        << errors_[0];
    ASSERT_NE(board(), nullptr);
    // The button is placed at (100, 100) in a board that the script leaves unmoved, so the tap
    // lands on it.
    pf::TouchInjector::tap(pf::Vec2(100, 100));
    pf::TouchInjector::tap(pf::Vec2(100, 100));
    auto* pick = dynamic_cast<pf::ui::Button*>(board()->getChildByName("_pick"));
    auto* win = dynamic_cast<pf::ui::Text*>(board()->getChildByName("_win"));
    ASSERT_NE(pick, nullptr);
    // Two taps raise clicks to 2, so the title reads "won 2" and the text 2 * 5 = 10. This also
    // shows that the listener and the locals it captured outlive the chunk that made them.
    EXPECT_EQ(pick->getTitleText(), "won 2");
    EXPECT_EQ(win->getString(), "10");
    EXPECT_TRUE(errors_.empty());
}

TEST_F(LuaNodeModule, CallsAreCheckedAndADestroyedNodeIsRefused) {
    // These globals keep the userdata, not the nodes: once the board leaves the scene the nodes
    // are freed while the scripts still hold their handles.
    ASSERT_EQ(run("kept = pf.loadLayout('Board.csb')\nscene:addChild(kept)\n"
                  "plain = kept:getChildByName('plain')\npick = kept:getChildByName('_pick')"),
              0);
    board()->removeFromParent();
    step();  // the board and its children are freed
    // Pairs a chunk with a fragment of the error it must raise. The calls on plain and pick use
    // handles whose nodes are gone. For pick the method is found but its object is refused; for
    // plain the lookup already fails, because pf.Node has no click method. Calling addChild with a
    // dot passes a bare table as self, which is checked like any other argument.
    struct Case {
        const char* code;
        const char* error;
    };
    // Lua counts a method's arguments after self.
    const Case cases[] = {
        {"pf.loadLayout('Missing.csb')", "layout 'Missing.csb' cannot be built"},
        {"pf.loadLayout()", "bad argument #1"},
        {"scene:addChild(nil)", "pf.Node expected"},
        {"scene:addChild(scene)", "node already has a parent"},
        {"scene.addChild({}, scene)", "pf.Node expected"},
        {"scene:getChildByName()", "bad argument #1 to 'getChildByName' (string expected"},
        {"pick:setTitleText('x')", "invalid 'cobj' in function 'pf.Button:setTitleText'"},
        {"plain:addClickEventListener(function() end)", "attempt to call method 'addClickEventListener'"},
        {"local b = pf.loadLayout('Board.csb'):getChildByName('_pick')\nb:addClickEventListener(1)",
         "bad argument #1 to 'addClickEventListener' (function expected"},
        {"local t = pf.loadLayout('Board.csb'):getChildByName('_win')\nt:setTitleText('x')",
         "attempt to call method 'setTitleText'"},
    };
    // The run must return 3 and not 0, and report a single error. Clearing the list first keeps
    // the errors of earlier cases out of the count.
    for (const Case& c : cases) {
        errors_.clear();
        EXPECT_EQ(run(c.code), 3) << c.code;
        ASSERT_EQ(errors_.size(), 1u) << c.code;
        EXPECT_NE(errors_[0].find(c.error), std::string::npos) << c.code << ": " << errors_[0];
    }
}
