// The engine's script module "pf": events by name, timers and JSON, as a bonus script
// uses them from its restricted environment.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pf/event/EventDispatcher.h"
#include "pf/lua/LuaEngine.h"
#include "platform/FrameFixture.h"

namespace {

// Collects script results in two places: the Lua global seen, which callbacks append to, and
// errors_, which the exception handler fills. Tests post events or step frames and then compare
// both.
class LuaEngineModules : public pf::test::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        pf::lua::registerEngineModules(engine()->getLuaStack()->getLuaState());
        // The handler captures this fixture while the engine outlives it, so TearDown has to clear
        // it.
        engine()->setExceptionHandler(
            [this](const std::string& message, const std::string&) { errors_.push_back(message); });
        // Globals survive from one test to the next in the shared state, so the list starts afresh
        // each time.
        run("seen = {}");
    }
    void TearDown() override {
        engine()->setExceptionHandler(nullptr);
        FrameFixture::TearDown();
    }
    static pf::lua::LuaEngine* engine() { return pf::lua::LuaEngine::getInstance(); }
    // Runs `code` in a restricted environment.
    static int runRestricted(const std::string& code) {
        return engine()->executeString(code, "bonus", pf::lua::Env::Restricted);
    }
    static int run(const std::string& code) { return engine()->executeString(code); }
    // The global list `seen`, joined with ",".
    static std::string seen() {
        // Lua joins the list into a global, which is then read from the stack. The text is copied
        // before the pop, because the pointer from lua_tostring is only good while the value stays
        // reachable.
        run("seenText = table.concat(seen, ',')");
        lua_State* state = engine()->getLuaStack()->getLuaState();
        lua_getglobal(state, "seenText");
        std::string text = lua_tostring(state, -1);
        lua_pop(state, 1);
        return text;
    }
    static void post(const std::string& name) {
        pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
    }

    std::vector<std::string> errors_;
};

}  // namespace

TEST_F(LuaEngineModules, ListenersHearTheirEventByNameUntilRemoved) {
    // Both handles are globals because later chunks use them; a local would end with its own
    // chunk.
    ASSERT_EQ(run("handle = pf.addEventListener('PICK_DONE', function() table.insert(seen, 'pick') end)\n"
                  "other = pf.addEventListener('OTHER', function() table.insert(seen, 'other') end)"),
              0);
    post("PICK_DONE");
    post("PICK_DONE");
    post("OTHER");
    // Removing a handle twice, or one that was never given out, must pass quietly: the run still
    // returns 0.
    ASSERT_EQ(
        run("pf.removeEventListener(handle)\npf.removeEventListener(handle)\npf.removeEventListener(999)"),
        0);
    post("PICK_DONE");
    EXPECT_EQ(seen(), "pick,pick,other");
    run("pf.removeEventListener(other)");
    post("OTHER");
    EXPECT_EQ(seen(), "pick,pick,other");
}

TEST_F(LuaEngineModules, AListenerMayRemoveItselfAndAFailingOneTakesTheErrorRoute) {
    // The local h is declared before the assignment so that the closure captures it. Declared in
    // the same statement, the h inside the function would be a global and hold nil.
    ASSERT_EQ(run("local h\n"
                  "h = pf.addEventListener('ONCE', function() table.insert(seen, 'once') "
                  "pf.removeEventListener(h) end)\n"
                  "pf.addEventListener('BAD', function() error('listener broke') end)"),
              0);
    post("ONCE");
    // The second post finds no listener, since the first call removed it while it was running.
    post("ONCE");
    post("BAD");
    EXPECT_EQ(seen(), "once");
    // The script error goes to the exception handler once and does not escape from the dispatch.
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("listener broke"), std::string::npos);
}

TEST_F(LuaEngineModules, TimersFireOnDrivenTime) {
    // The repeating timer stops itself from inside its third call, and the last timer is cancelled
    // before it is due, so 'never' must not appear.
    ASSERT_EQ(run("pf.scheduleOnce(function() table.insert(seen, 'once') end, 0.5)\n"
                  "local n = 0\n"
                  "local id\n"
                  "id = pf.schedule(function(dt)\n"
                  "  n = n + 1\n"
                  "  table.insert(seen, 'tick' .. n)\n"
                  "  if n == 3 then pf.unschedule(id) end\n"
                  "end, 0.25)\n"
                  "local cancelled = pf.scheduleOnce(function() table.insert(seen, 'never') end, 0.1)\n"
                  "pf.unschedule(cancelled)"),
              0);
    // Fifteen steps make 0.25 s, so a step is 1/60 s; after 14 of them about 0.233 s have passed
    // and nothing is due.
    step(14);
    EXPECT_EQ(seen(), "");
    step();  // 0.25 s
    EXPECT_EQ(seen(), "tick1");
    step(15);  // 0.5 s: timers of one step fire in the order they were scheduled
    EXPECT_EQ(seen(), "tick1,once,tick2");
    // One more second would bring tick4 and later ones if the timer had not removed itself at
    // tick3.
    step(60);
    EXPECT_EQ(seen(), "tick1,once,tick2,tick3");
    // GoogleTest evaluates the streamed part only when the check fails, so errors_[0] is not
    // touched while the list is empty.
    EXPECT_TRUE(errors_.empty()) << errors_[0];
}

TEST_F(LuaEngineModules, DecodeJsonGivesTablesOrNilAndTheReason) {
    // A JSON null reads as nil in the table. Malformed text does not raise an error but returns
    // nil and a message, which a script can test for, and a bare number is accepted as a whole
    // document.
    ASSERT_EQ(runRestricted("local v = pf.decodeJson('{\"value\": {\"Win\": 5, \"Items\": [10, \"a\", true], "
                            "\"None\": null}}')\n"
                            "assert(v.value.Win == 5 and #v.value.Items == 3 and v.value.Items[2] == 'a')\n"
                            "assert(v.value.Items[3] == true and v.value.None == nil)\n"
                            "local bad, message = pf.decodeJson('{\"Win\": ')\n"
                            "assert(bad == nil and message:find('JSON error', 1, true))\n"
                            "assert(pf.decodeJson('7') == 7)"),
              0);
    EXPECT_TRUE(errors_.empty()) << errors_[0];
}

TEST_F(LuaEngineModules, EveryFunctionChecksItsArguments) {
    // Covers missing arguments, wrong types, and a negative delay. A missing interval for
    // pf.schedule is an error as well, with no default assumed.
    const char* calls[] = {
        "pf.addEventListener(nil, function() end)",
        "pf.addEventListener('E', 'not a function')",
        "pf.removeEventListener('x')",
        "pf.schedule(function() end)",
        "pf.schedule(nil, 1)",
        "pf.scheduleOnce(function() end, -1)",
        "pf.unschedule()",
        "pf.decodeJson()",
    };
    for (const char* call : calls) {
        // The handler only appends, so the list is cleared to count the errors of this call alone.
        errors_.clear();
        EXPECT_EQ(runRestricted(call), 3) << call;
        ASSERT_EQ(errors_.size(), 1u) << call;
        EXPECT_NE(errors_[0].find("bad argument"), std::string::npos) << errors_[0];
    }
}
