// The tournament panel built from the packaged "MatchNode.csb": the countdown frame by
// frame, the strip of three rows, the ranking list frozen while open, the ticket total's
// count-up, and the rows of the player's own nickname.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Game/Scene/SceneFixture.h"
#include "Game/Hud/MatchItem.h"
#include "Game/Hud/MatchNode.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "Game/Widget/ReuseListView.h"
#include "Model/User.h"
#include "pf/graphics/Sprite.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/ui/LoadingBar.h"
#include "pf/ui/Text.h"

namespace {

// Text colours checked below: black marks list rows with the player's own nickname and light blue
// the other rows, while in the strip yellow marks the player and white a neighbour.
constexpr pf::Color4B kBlack{0, 0, 0, 255};
constexpr pf::Color4B kLightBlue{179, 231, 255, 255};
constexpr pf::Color4B kYellow{250, 229, 76, 255};
constexpr pf::Color4B kWhite{255, 255, 255, 255};

// Builds one standing from name, gold and rank. A default MatchPlayer(), not made here, stands for
// a missing neighbour.
MatchPlayer player(const std::string& name, int gold, int rank) {
    MatchPlayer p;
    p.name = name;
    p.winGold = gold;
    p.ranking = rank;
    return p;
}

// Holds one panel loaded from the packaged layout and attached to the running scene. The nickname
// is set before the panel exists, since own rows are told apart by it, and the two-step build
// (createNode, then initAfterCreateNode) must finish before a test touches the widgets.
class MatchNodeTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        User::getInstance()->setNickName("Me");
        panel_ = dynamic_cast<MatchNode*>(pf::LayoutLoader::createNode("MatchNode.csb", csbNodeLoadCallback));
        ASSERT_NE(panel_, nullptr);
        panel_->initAfterCreateNode();
        scene_->addChild(panel_);
    }
    // A missing tag fails the expectation with the tag printed but still returns null, so callers
    // that dereference the result directly rely on the layout holding that tag.
    pf::ui::Text* label(int tag) const {
        auto* text = dynamic_cast<pf::ui::Text*>(pf::findDescendantByTag(panel_, tag));
        EXPECT_NE(text, nullptr) << tag;
        return text;
    }
    // An absent label gives "" here, yet the test still fails through the expectation inside
    // label().
    std::string text(int tag) const { return label(tag) ? label(tag)->getString() : ""; }
    // The names the list's rows show, in item order.
    std::vector<std::string> listedNames() const {
        // The static_cast relies on the list holding nothing but MatchItem rows; another widget
        // kind in it would make this undefined behaviour.
        std::vector<std::string> names;
        for (pf::ui::Widget* item : panel_->getRankListView()->getItems())
            names.push_back(static_cast<MatchItem*>(item)->getNameText()->getString());
        return names;
    }

    MatchNode* panel_ = nullptr;
};

TEST_F(MatchNodeTest, BindsItsWidgetsAndTitlesItself) {
    EXPECT_EQ(panel_->getDescription(), "MatchNode");
    EXPECT_EQ(panel_->getSelfItem()->getDescription(), "MatchItem");
    EXPECT_FALSE(panel_->getRankListNode()->isVisible());
    EXPECT_EQ(text(109), "TOURNAMENT");
    EXPECT_EQ(panel_->getRemainTimeSecond(), -1);
}

TEST_F(MatchNodeTest, CountdownShowsTheTimeLeftEverySecondAndStopsAtZero) {
    // The second argument is the full length the bar is measured against: 1805 of 3600 s is 50.14
    // percent, and 1805 s reads as 30 min 5 s.
    panel_->setRemainTimeSecond(1805, 3600);
    EXPECT_EQ(text(684), "00:30:05");
    auto* bar = dynamic_cast<pf::ui::LoadingBar*>(pf::findDescendantByTag(panel_, 57));
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->getPercent(), 50.14f, 0.01f);
    // The clock is driven at 60 steps a second, so 59 steps stop one short of the first tick and
    // the next step brings it.
    step(59);
    EXPECT_EQ(text(684), "00:30:05");
    step();
    EXPECT_EQ(text(684), "00:30:04");
    EXPECT_EQ(panel_->getRemainTimeSecond(), 1804);

    panel_->setRemainTimeSecond(3725, 7200);  // restarts the countdown from now
    EXPECT_EQ(text(684), "01:02:05");
    panel_->setRemainTimeSecond(2, 10);
    // Three seconds are driven with only two left, so the countdown has to stop at zero rather
    // than run on to -1, which is the value for no time set.
    step(3 * 60);
    EXPECT_EQ(text(684), "00:00:00");
    EXPECT_EQ(panel_->getRemainTimeSecond(), 0);
    EXPECT_EQ(bar->getPercent(), 0.0f);
    step(5 * 60);
    EXPECT_EQ(panel_->getRemainTimeSecond(), 0);  // never below zero
}

TEST_F(MatchNodeTest, WithoutATimeTheCountdownDoesNothing) {
    // The layout's own text is read first and compared later, so this holds whatever the label
    // shows before a time is set.
    const std::string shown = text(684);
    step(3 * 60);
    EXPECT_EQ(panel_->getRemainTimeSecond(), -1);
    EXPECT_EQ(text(684), shown);
}

TEST_F(MatchNodeTest, StripShowsTheNeighboursAroundThePlayerAndBlanksMissingOnes) {
    // After the list come the player, the neighbour below and the neighbour above. The player
    // leads here, so the one above is a default MatchPlayer.
    panel_->setPlayersData({}, player("Me", 700, 1), player("Bob", 300, 2), MatchPlayer());
    // Row 0 (above the leader) is empty: no texts, rank hidden.
    EXPECT_EQ(text(1117), "");
    EXPECT_EQ(text(1116), "");
    EXPECT_EQ(text(1118), "");
    EXPECT_FALSE(label(1117)->isVisible());
    EXPECT_EQ(text(1121), "1");
    EXPECT_EQ(text(1122), "Me");
    EXPECT_EQ(text(1123), "700");
    EXPECT_EQ(text(1126), "2");
    EXPECT_EQ(text(1127), "Bob");
    EXPECT_TRUE(label(1126)->isVisible());
    EXPECT_EQ(label(1122)->getTextColor(), kYellow);
    EXPECT_EQ(label(1127)->getTextColor(), kWhite);
    // The middle row, the player's, has its own background, and the outer rows share one; row 0
    // keeps it even with no neighbour to show.
    const struct {
        int tag;
        const char* frame;
    } backgrounds[] = {{673, "Match/zuo04.png"}, {1119, "Match/zuo03.png"}, {1124, "Match/zuo04.png"}};
    for (const auto& b : backgrounds) {
        auto* sprite = dynamic_cast<pf::Sprite*>(pf::findDescendantByTag(panel_, b.tag));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getSpriteFrameName(), b.frame) << b.tag;
    }
}

TEST_F(MatchNodeTest, OpenListKeepsItsRowsUntilReopened) {
    // The second standings differ in order, gold and length, so any part of them reaching the open
    // list would show.
    const std::vector<MatchPlayer> first = {player("Ann", 900, 1), player("Me", 500, 2)};
    const std::vector<MatchPlayer> second = {player("Me", 950, 1), player("Ann", 900, 2),
                                             player("Cy", 10, 3)};
    panel_->setPlayersData(first, first[1], MatchPlayer(), first[0]);
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"Ann", "Me"}));  // closed: follows the standings

    // The handlers are called directly with a null sender. This one toggles the list, and the
    // visibility of the list node is the open state that decides whether rows may change.
    panel_->rankButtonButtonPressed(nullptr);
    ASSERT_TRUE(panel_->getRankListNode()->isVisible());
    panel_->setPlayersData(second, second[0], second[1], MatchPlayer());
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"Ann", "Me"}));
    // The player's own item below the list is frozen together with the rows: 500 is from the first
    // standings.
    EXPECT_EQ(panel_->getSelfItem()->getGoldText()->getString(), "500");
    EXPECT_EQ(text(1123), "950");  // the strip follows anyway

    panel_->closeButtonButtonPressed(nullptr);
    EXPECT_FALSE(panel_->getRankListNode()->isVisible());
    // Reopening shows the standings that arrived while the list was open, without another
    // setPlayersData call.
    panel_->rankButtonButtonPressed(nullptr);
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"Me", "Ann", "Cy"}));
    EXPECT_EQ(panel_->getSelfItem()->getGoldText()->getString(), "950");
    panel_->rankButtonButtonPressed(nullptr);  // the same button closes it
    EXPECT_FALSE(panel_->getRankListNode()->isVisible());
}

TEST_F(MatchNodeTest, TicketTotalJumpsFromZeroCountsUpAndJumpsDown) {
    ASSERT_EQ(text(683), "0");
    panel_->setTotalTickets(1200);
    EXPECT_EQ(text(683), "1,200");
    // A rise from a non-zero total is animated, so the old number stands until the clock is
    // stepped.
    panel_->setTotalTickets(5200);
    EXPECT_EQ(text(683), "1,200");
    step(15);
    // Removing the character at index 1 drops the thousands separator, "3,200" becoming "3200".
    // This fits since every value between 1200 and 5200 has four digits.
    const unsigned long long midway = std::stoull(std::string(text(683)).erase(1, 1));
    EXPECT_GT(midway, 1200u);
    EXPECT_LT(midway, 5200u);
    // 15 + 16 = 31 steps, a little over half a second, by which the count must have ended.
    step(16);
    EXPECT_EQ(text(683), "5,200");
    panel_->setTotalTickets(40);
    EXPECT_EQ(text(683), "40");
}

TEST_F(MatchNodeTest, RowsOfThePlayersNicknameAreBlack) {
    // The nickname appears at ranks 1 and 3, so the colour has to follow the name and not the
    // player's single rank.
    const std::vector<MatchPlayer> players = {player("Me", 900, 1), player("Ann", 500, 2),
                                              player("Me", 100, 3)};
    panel_->setPlayersData(players, players[0], players[1], MatchPlayer());
    const auto& items = panel_->getRankListView()->getItems();
    ASSERT_EQ(items.size(), 3u);
    const pf::Color4B expected[] = {kBlack, kLightBlue, kBlack};
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* row = static_cast<MatchItem*>(items.at(i));
        EXPECT_EQ(row->getNameText()->getTextColor(), expected[i]) << i;
        EXPECT_EQ(row->getRankText()->getTextColor(), expected[i]) << i;
    }
    EXPECT_EQ(static_cast<MatchItem*>(items.at(2))->getRankText()->getString(), "3");
}

}  // namespace
