/*
 * Plays the flying coin's timelines step by step and checks when a coin appears, calls back and
 * removes itself. Single coins are loaded from the layout and attached to parent_; the burst test
 * lets addFlyGoldToPos create them and predicts their start steps from the same random sequence.
 * Timing is counted in frames from the moment an animation is played, so the order of steps and
 * checks matters. Coins that are read after they have left the parent are retained first and
 * released at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "Game/Node/FlyGoldNode.h"
#include "Reader/FlyGoldNodeReader.h"
#include "Utils/MathUtils.h"
#include "pf/base/Log.h"
#include "pf/base/Random.h"
#include "pf/graphics/Sprite.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/loader/ObjectFactory.h"
#include "pf/scene/Scene.h"
#include "platform/FrameFixture.h"

namespace {

// Each coin animation of "FlyGoldNode.csb" covers 30 frames: played between steps (or
// in step S) it ends 29 steps later.
constexpr int kAnimationSteps = 29;

class FlyGoldNodeTest : public pf::test::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // The layout names this reader as the maker of its root node, so it is registered before
        // the first coin is loaded.
        pf::ObjectFactory::getInstance()->registerType("FlyGoldNodeReader",
                                                       [] { return FlyGoldNodeReader::getInstance(); });
        // Starts each test from the same random sequence. The burst test relies on this, because a
        // second reseed has to repeat the same draws.
        pf::Random::reseed();
        pf::Scene* scene = pf::Scene::create();
        director()->runWithScene(scene);
        step();
        parent_ = pf::Node::create();
        scene->addChild(parent_);
    }

    // Returns a coin without a parent, with its init step already run. The result is nullptr if
    // the layout cannot be loaded or its root has another type, so callers assert on it.
    static FlyGoldNode* loadCoin() {
        auto* coin =
            dynamic_cast<FlyGoldNode*>(pf::LayoutLoader::createNode("FlyGoldNode.csb", csbNodeLoadCallback));
        if (coin) coin->initAfterCreateNode();
        return coin;
    }

    pf::Node* parent_ = nullptr;
};

TEST_F(FlyGoldNodeTest, LayoutGivesTheCoinSprite) {
    FlyGoldNode* coin = loadCoin();
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(coin->getCoin(), nullptr);
    EXPECT_EQ(coin->getCoin()->getTag(), 497);
    coin->setFlyGoldScale(3.0f);
    EXPECT_FLOAT_EQ(coin->getCoin()->getScale(), 0.1f);
}

TEST_F(FlyGoldNodeTest, CoinRemovesItselfAfterItsAnimationAndCallsBackFirst) {
    FlyGoldNode* coin = loadCoin();
    ASSERT_NE(coin, nullptr);
    // The coin leaves its parent when the animation ends, which could free it. The extra reference
    // keeps it readable for the checks after that, and the release at the end balances it.
    coin->retain();
    parent_->addChild(coin);
    // Hidden on purpose, so that the visibility check after playing proves that
    // playAnimationWithIndex shows the coin.
    coin->setVisible(false);
    int calls = 0;
    bool attachedDuringCallback = false;
    const std::uint64_t played = frame();
    // The callback records whether the coin still had its parent, which proves the order: call
    // back first, remove afterwards.
    coin->playAnimationWithIndex(2, [&] {
        ++calls;
        attachedDuringCallback = coin->getParent() == parent_;
    });
    EXPECT_TRUE(coin->isVisible());

    step();
    const pf::Vec2 early = coin->getCoin()->getPosition();
    EXPECT_NE(early, pf::Vec2(0, 0));  // the timeline moves the coin from the next step
    while (frame() < played + kAnimationSteps - 1) step();
    EXPECT_EQ(coin->getParent(), parent_);
    EXPECT_EQ(calls, 0);
    step();
    EXPECT_EQ(coin->getParent(), nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(attachedDuringCallback);
    EXPECT_EQ(coin->getCoin()->getPosition(), pf::Vec2(0, 200));  // "animation2" ends at (0, 200)
    coin->release();
}

TEST_F(FlyGoldNodeTest, IndexOutOfRangeIsReported) {
    FlyGoldNode* coin = loadCoin();
    ASSERT_NE(coin, nullptr);
    parent_->addChild(coin);
    // The failed assertion is logged and execution goes on. The steps that follow outlast a whole
    // animation, so a coin that had played anything would have removed itself by then.
    coin->playAnimationWithIndex(5, nullptr);
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed: 只有4个动画"));
    step(kAnimationSteps + 1);
    EXPECT_EQ(coin->getParent(), parent_);  // the layout has no "animation5": nothing plays
}

TEST_F(FlyGoldNodeTest, BurstStartsCoinsAtRandomGapsAndOnlyTheLastCallsBack) {
    constexpr int kCount = 5;
    const pf::Vec2 centre(500, 300);
    // The draws the burst makes per coin, in order: gap, x offset, y offset, animation.
    std::vector<int> gaps;
    // Makes the burst's draws in advance to learn the gaps. The three other draws of each coin are
    // thrown away but must be made, in this order, or the next gap would come from the wrong place
    // in the sequence. A braced list is evaluated from left to right, which keeps that order.
    for (int i = 0; i < kCount; ++i) {
        gaps.push_back(MathUtils::randomInt(6, 12));
        for (int draw :
             {MathUtils::randomInt(0, 200), MathUtils::randomInt(0, 50), MathUtils::randomInt(0, 1)}) {
            (void)draw;
        }
    }
    // Rewinds the sequence so that addFlyGoldToPos draws the same numbers again.
    pf::Random::reseed();
    std::vector<std::uint64_t> expectedStarts;
    const std::uint64_t burst = frame();
    int gapSum = 0;
    for (int i = 0; i < kCount; ++i) {
        // A coin starts once the gaps of the coins before it have passed. The first has no gap but
        // still needs one step to start. Gaps of 6 and 9, for example, give starts 1, 6 and 15
        // steps after the burst.
        expectedStarts.push_back(burst + (i == 0 ? 1 : gapSum));
        gapSum += gaps[static_cast<std::size_t>(i)];
    }

    int calls = 0;
    FlyGoldNode::addFlyGoldToPos(parent_, centre, kCount, 6, 12, [&] { ++calls; });
    ASSERT_EQ(parent_->getChildrenCount(), static_cast<std::size_t>(kCount));
    std::vector<pf::Node*> coins(parent_->getChildren().begin(), parent_->getChildren().end());
    for (pf::Node* coin : coins) {
        coin->retain();
        EXPECT_FALSE(coin->isVisible());
        // The offsets drawn from 0 to 200 and 0 to 50 are centred on the position, so a coin lies
        // at most 100 units away sideways and 25 up or down.
        EXPECT_LE(std::fabs(coin->getPositionX() - centre.x), 100);
        EXPECT_LE(std::fabs(coin->getPositionY() - centre.y), 25);
    }

    std::map<std::size_t, std::uint64_t> starts;
    const std::uint64_t lastEnd = expectedStarts.back() + kAnimationSteps;
    // Stops one step before the last coin ends. The earlier coins have finished by then, as the
    // last one starts at least 6 steps after the one before it, so the zero calls show that their
    // endings do not call back.
    while (frame() < lastEnd - 1) {
        step();
        for (std::size_t i = 0; i < coins.size(); ++i) {
            // Keeps the first step at which each coin is seen visible; later steps do not
            // overwrite it.
            if (coins[i]->isVisible() && !starts.count(i)) starts[i] = frame();
        }
        EXPECT_EQ(calls, 0) << "step " << frame();
    }
    for (std::size_t i = 0; i < coins.size(); ++i) EXPECT_EQ(starts[i], expectedStarts[i]) << "coin " << i;
    EXPECT_EQ(parent_->getChildrenCount(), 1u);
    step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(parent_->getChildrenCount(), 0u);
    for (pf::Node* coin : coins) coin->release();
}

TEST_F(FlyGoldNodeTest, BurstWithoutParentAddsNothing) {
    FlyGoldNode::addFlyGoldToPos(nullptr, pf::Vec2(0, 0), 3, 6, 12, nullptr);
    EXPECT_TRUE(pf::LogRecorder::contains("FlyGoldNode: no parent"));
}

}  // namespace
