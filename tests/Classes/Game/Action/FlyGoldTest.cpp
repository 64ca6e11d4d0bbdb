// The flying-coins burst: its coins' start delays, the gold total set once when coin 0
// lands, and set all the same when the parent goes before coin 0 has landed.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Classes/Game/Scene/SceneFixture.h"
#include "Classes/Model/UserTestSupport.h"
#include "Game/Action/FlyGold.h"
#include "Model/User.h"
#include "Utils/Notifications.h"
#include "pf/scene/Node.h"

namespace {

class FlyGoldTest : public SceneFixture {
protected:
    // Gold starts at 100, a value that no burst here sets, so an untouched total can be told from
    // one that was written. parent_ is owned by the scene, not by the fixture.
    void SetUp() override {
        SceneFixture::SetUp();
        ResetUserForTest();
        User::getInstance()->setGold(100);
        parent_ = pf::Node::create();
        scene_->addChild(parent_);
    }
    pf::Node* parent_ = nullptr;
    const pf::Vec2 from_{500, 100};
    const pf::Vec2 to_{900, 600};
};

// With zero coins there is no landing to trigger the total, so the 5000 passed in is ignored and
// no refresh is sent, even after 2 s of steps.
TEST_F(FlyGoldTest, NoCoinsSetNothing) {
    EventRecorder gold({NOTIFICATION_REFRESH_USER_GOLD});
    flyGold(parent_, from_, to_, 5000, 0, 0.7f);
    step(120);
    EXPECT_TRUE(parent_->getChildren().empty());
    EXPECT_EQ(gold.count(NOTIFICATION_REFRESH_USER_GOLD), 0);
    EXPECT_EQ(User::getInstance()->getGold(), 100u);
}

TEST_F(FlyGoldTest, CoinsStartWithinAThirdOfASecondAndCoinZerosLandingSetsTheTotalOnce) {
    EventRecorder gold({NOTIFICATION_REFRESH_USER_GOLD});
    flyGold(parent_, from_, to_, 5000, 10, 0.7f);
    // Copied, because the parent's own child list shrinks as coins land. The coins exist at once
    // but stay hidden until their delay ends, scattered up to 60 across and 30 up or down around
    // the start point.
    const std::vector<pf::Node*> coins(parent_->getChildren().begin(), parent_->getChildren().end());
    ASSERT_EQ(coins.size(), 10u);
    for (pf::Node* coin : coins) {
        EXPECT_FALSE(coin->isVisible());
        EXPECT_LE(std::abs(coin->getPosition().x - from_.x), 60.0f);
        EXPECT_LE(std::abs(coin->getPosition().y - from_.y), 30.0f);
    }
    pf::Node* first = coins[0];
    // A landed coin leaves its parent, and the loop below detects the landing by that. The
    // reference keeps the coin valid for the check after it has been removed.
    first->retain();
    step(19);  // 0.3 s and the step that shows; none has landed yet (0.7 s)
    for (pf::Node* coin : coins) EXPECT_TRUE(coin->isVisible());
    int landedAt = -1;
    for (int i = 0; i < 60 && landedAt < 0; ++i) {
        step();
        if (!first->getParent()) landedAt = i;
    }
    ASSERT_GE(landedAt, 0);
    EXPECT_EQ(User::getInstance()->getGold(), 5000u);
    EXPECT_EQ(gold.count(NOTIFICATION_REFRESH_USER_GOLD), 1);
    first->release();
    // The remaining coins land in these steps, and none of them may send a second refresh.
    step(60);
    EXPECT_TRUE(parent_->getChildren().empty());
    EXPECT_EQ(gold.count(NOTIFICATION_REFRESH_USER_GOLD), 1);
}

TEST_F(FlyGoldTest, AParentThatGoesFirstStillLeavesTheTotalSet) {
    EventRecorder gold({NOTIFICATION_REFRESH_USER_GOLD});
    flyGold(parent_, from_, to_, 7777, 10, 0.7f);
    // Five steps are about 0.08 s, well short of the 0.7 s flight, so no coin has landed when the
    // parent is removed.
    step(5);
    parent_->removeFromParent();
    // The scene held the parent, so the pointer must not be used after the removal.
    parent_ = nullptr;
    step(2);
    EXPECT_EQ(User::getInstance()->getGold(), 7777u);
    EXPECT_EQ(gold.count(NOTIFICATION_REFRESH_USER_GOLD), 1);
}

}  // namespace
