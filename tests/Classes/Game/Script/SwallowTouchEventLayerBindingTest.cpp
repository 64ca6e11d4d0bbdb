/*
 * Checks SwallowTouchEventLayer as scripts see it: creation, the two alpha values, and a delegate
 * passed from one layer to another. The alpha tests depend on order, because the background alpha
 * can change only after addBGLayerColor() has supplied a backdrop. A script handle does not keep
 * its C++ object alive, so the last two tests also use handles whose object is gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/Game/Script/QzBindingFixture.h"
#include "Game/Popup/SwallowTouchEventDelegate.h"
#include "Game/Popup/SwallowTouchEventLayer.h"
#include "pf/base/Log.h"
#include "pf/scene/Layer.h"

namespace {

// A delegate that is also a node, its delegate base not first.
class BlockerOwner : public pf::Layer, public SwallowTouchEventDelegate {
public:
    // The test compares only the delegate's address, so a swallowed touch needs no reaction.
    void touchEventSwallow(pf::Touch*, pf::Event*) override {}
};

using SwallowTouchEventLayerBindingTest = QzBindingFixture;

TEST_F(SwallowTouchEventLayerBindingTest, CreateAndNewGiveLayersOfTheClass) {
    EXPECT_EQ(run("for _, layer in ipairs({ qz.SwallowTouchEventLayer:create(), "
                  "qz.SwallowTouchEventLayer:new() }) do\n"
                  "  assert(getmetatable(layer) == qz.SwallowTouchEventLayer)\n"
                  "end\n"
                  "local fresh = qz.SwallowTouchEventLayer:new()\n"
                  "assert(fresh:init() == true)"),
              0);
    EXPECT_TRUE(errors_.empty()) << errors_[0];
}

TEST_F(SwallowTouchEventLayerBindingTest, BackdropAndAlphasFromAScript) {
    // Without a backdrop, setBackgroundAlpha(10) is logged and the alpha stays 0. Adding the
    // colour then sets both alphas to its `a`, so 255 and 0 become 150 and 150.
    EXPECT_EQ(run("local layer = qz.SwallowTouchEventLayer:create()\n"
                  "assert(layer:getDefaultAlpha() == 255 and layer:getBackgroundAlpha() == 0)\n"
                  "layer:setBackgroundAlpha(10)\n"
                  "assert(layer:getBackgroundAlpha() == 0)\n"
                  "layer:addBGLayerColor({ r = 0, g = 0, b = 0, a = 150 })\n"
                  "assert(layer:getDefaultAlpha() == 150 and layer:getBackgroundAlpha() == 150)"),
              0);
    EXPECT_TRUE(errors_.empty()) << errors_[0];
    EXPECT_TRUE(pf::LogRecorder::contains("setBackgroundAlpha"));
}

TEST_F(SwallowTouchEventLayerBindingTest, AlphaIsReadAsSixteenBitsAndKeptToEight) {
    struct Case {
        const char* value;
        int alpha;
    };
    // Fractions are cut off and only the low bits are kept: 300 is 256 + 44 and gives 44, 65536 +
    // 9 loses its seventeenth bit and gives 9, and -1 has all bits set and gives 255.
    const Case cases[] = {{"77", 77}, {"300", 44}, {"65536 + 9", 9}, {"-1", 255}, {"12.9", 12}};
    // The backdrop is needed for the alpha to change at all. The layer is a global because each
    // case runs its own script, and it stays alive because no frame step runs in between.
    ASSERT_EQ(run("layer = qz.SwallowTouchEventLayer:create()\nlayer:addBGLayerColor({ r = 1, g = 2, b = 3, "
                  "a = 4 })"),
              0);
    for (const Case& c : cases) {
        EXPECT_EQ(run(std::string("layer:setBackgroundAlpha(") + c.value +
                      ")\n"
                      "assert(layer:getBackgroundAlpha() == " +
                      std::to_string(c.alpha) + ")"),
                  0)
            << c.value;
    }
    run("layer = nil");
}

TEST_F(SwallowTouchEventLayerBindingTest, DelegateTravelsThroughAScriptAsTheSameObject) {
    // Made with new, so the test owns the one reference and decides below when the object dies.
    auto* owner = new BlockerOwner();
    SwallowTouchEventLayer* from = SwallowTouchEventLayer::create();
    SwallowTouchEventLayer* to = SwallowTouchEventLayer::create();
    from->setSwallowTouchEventDelegate(owner);
    pf::lua::pushObject(state(), from, "SwallowTouchEventLayer");
    lua_setglobal(state(), "from");
    pf::lua::pushObject(state(), to, "SwallowTouchEventLayer");
    lua_setglobal(state(), "to");
    EXPECT_EQ(run("assert(to:getSwallowTouchEventDelegate() == nil)\n"
                  "delegate = from:getSwallowTouchEventDelegate()\n"
                  "assert(delegate ~= nil)\n"
                  "to:setSwallowTouchEventDelegate(delegate)"),
              0);
    // As the delegate base is not the first one, its address differs from that of the node. The
    // cast gives the adjusted address, so a binding that mixed up the two pointers would fail
    // here.
    EXPECT_EQ(to->getSwallowTouchEventDelegate(), static_cast<SwallowTouchEventDelegate*>(owner));
    owner->release();  // the script's handle is dropped with the object
    // The script variable is still there but no longer stands for an object; passing it succeeds
    // and sets a null delegate.
    EXPECT_EQ(run("to:setSwallowTouchEventDelegate(delegate)"), 0);
    EXPECT_EQ(to->getSwallowTouchEventDelegate(), nullptr);
    EXPECT_EQ(run("from = nil to = nil delegate = nil"), 0);
}

TEST_F(SwallowTouchEventLayerBindingTest, ALayerGoneAtTheFrameEndIsNoLongerCallable) {
    ASSERT_EQ(run("kept = qz.SwallowTouchEventLayer:create()\nassert(kept:getDefaultAlpha() == 255)"), 0);
    step();  // the autoreleased layer nobody retained is destroyed
    // The script's variable keeps the handle, not the layer. The same call worked before the step
    // and now raises an error naming the bound function.
    EXPECT_EQ(errorOf("kept:getDefaultAlpha()"),
              "invalid 'cobj' in function 'lua_qz_custom_SwallowTouchEventLayer_getDefaultAlpha'");
    run("kept = nil");
}

}  // namespace
