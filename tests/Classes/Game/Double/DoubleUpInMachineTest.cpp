// The double-up from the HUD of the default machine, with the real reel layer and the
// loopback server: a won spin arms the double button, the popup stakes the win, two
// guesses double and quadruple it, and collecting pays the outcome into the gold once.

#include <string>

#include "Classes/Game/Hud/HudInMachineFixture.h"
#include "Game/Double/DoubleLayer.h"
#include "Game/Double/PokerNode.h"
#include "Game/Hud/GameUILayer.h"
#include "Game/OtherPlayer/OtherPlayerLayer.h"
#include "pf/ui/Button.h"

namespace {

class DoubleUpInMachineTest : public HudInMachineFixture {
protected:
    // Takes the folder as part of the path, because this test uses both spin and double replies.
    std::string fixture(const std::string& path) const {
        return readSource("tools/devserver/fixtures/" + path);
    }
};

TEST_F(DoubleUpInMachineTest, AWonSpinDoubledTwiceAndCollectedPaysTheOutcome) {
    server_.queueReply(commandPath("spin"), json(fixture("spin/02-one-line.json")));
    hud_->startButtonButtonPressed(nullptr);
    // Waits for two things: the machine being ready again and the win having reached the HUD. A
    // negative result means that the condition was not met within 3000 steps.
    ASSERT_GE(stepUntil([this] { return isReady() && hud_->getTotalWin() > 0; }, 3000), 0);
    const long long win = hud_->getTotalWin();
    const unsigned long long afterSpin = User::getInstance()->getGold();
    EXPECT_EQ(afterSpin, kStartGold - stake_ + static_cast<unsigned long long>(win));
    ASSERT_TRUE(hud_->getDoubleButton()->isTouchEnabled());

    hud_->doubleButtonPressed(nullptr);
    DoubleLayer* popup = topPopup<DoubleLayer>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getStake(), win);
    // Opening the popup takes the whole win back out of the gold as the stake.
    EXPECT_EQ(User::getInstance()->getGold(), afterSpin - static_cast<unsigned long long>(win));
    step(kPopInSteps);

    server_.queueReply(commandPath("double"), json(fixture("double/01-win.json")));
    // Both replies are queued up front and are used in the order of the guesses.
    server_.queueReply(commandPath("double"), json(fixture("double/02-win.json")));
    popup->redButtonButtonPressed(nullptr);
    // The count alone is not enough: a press while the guess is still under way sends nothing, so
    // the second guess would be lost.
    ASSERT_GE(stepUntil([popup] { return popup->getGuessCount() == 1 && !popup->isGuessUnderWay(); }), 0);
    popup->heartButtonButtonPressed(nullptr);
    ASSERT_GE(stepUntil([popup] { return popup->getGuessCount() == 2 && !popup->isGuessUnderWay(); }), 0);
    const auto sent = server_.requestsTo(commandPath("double"));
    ASSERT_EQ(sent.size(), 2u);
    // Here the scene and the field are those of the machine. Red is 1 and Heart is 2, and the
    // second request stakes the doubled win.
    EXPECT_EQ(sent[0].body,
              "sceneID=1&poker=1&doublegold=" + std::to_string(win) + "&fieldID=1&" + commonPairs());
    EXPECT_EQ(sent[1].body,
              "sceneID=1&poker=2&doublegold=" + std::to_string(win * 2) + "&fieldID=1&" + commonPairs());

    popup->collectButtonButtonPressed(nullptr);
    EXPECT_EQ(topPopup<DoubleLayer>(), nullptr);
    // Twice and then four times makes 8 times the win. With a win of 100 the gold drops by 100 at
    // the start and rises by 800 here, 700 above its value after the spin.
    EXPECT_EQ(hud_->getTotalWin(), win * 8);
    EXPECT_EQ(User::getInstance()->getGold(),
              afterSpin - static_cast<unsigned long long>(win) + static_cast<unsigned long long>(win * 8));
    // An outcome that was collected cannot be staked again.
    EXPECT_FALSE(hud_->getDoubleButton()->isTouchEnabled());
    // A second of further steps, in which a late second payment would show.
    step(60);
    EXPECT_EQ(User::getInstance()->getGold(), afterSpin + static_cast<unsigned long long>(win * 7));
}

TEST_F(DoubleUpInMachineTest, TheMachineShowsTheSimulatedPlayersFromThePackagedTable) {
    auto* players = dynamic_cast<OtherPlayerLayer*>(pf::findDescendantByName(hud_, "_otherPlayerLayer"));
    ASSERT_NE(players, nullptr);
    EXPECT_TRUE(players->isSimulating());
    EXPECT_EQ(players->getTiles().size(), 6u);
    for (std::size_t i = 0; i < players->getTiles().size(); ++i)
        EXPECT_NE(players->getTiles()[i], nullptr) << i;
}

}  // namespace
