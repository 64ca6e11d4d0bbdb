// The double-up popup against the loopback server: every guess against every outcome
// (the card shown, the counter, the history place, the payout), collect and refund, the
// end of a game, and refused or lost replies, driven frame by frame.

#include <limits>
#include <string>

#include "Classes/Game/Double/DoubleFixture.h"
#include "pf/audio/SimpleAudio.h"
#include "pf/base/Log.h"
#include "pf/base/Random.h"
#include "pf/scene/Director.h"
#include "support/TestEnvironment.h"

namespace {

// 11 is the heart and 13 the diamond; the two other suits, 12 and 14, are black.
bool isRedSuitPicture(const std::string& file) { return file == "Double/11.png" || file == "Double/13.png"; }

// The suit a picture shows, or -1.
int suitOf(const std::string& file) {
    // Heart to Club are consecutive values after Black and Red, so the loop skips the two colours,
    // which have no suit picture.
    for (int suit = PokerNode::Heart; suit <= PokerNode::Club; ++suit)
        if (PokerNode::suitPicture(suit) == file) return suit;
    return -1;
}

class DoubleLayerTest : public DoubleFixture {
protected:
    // Reads a reply from the dev server's own fixtures as text, ready to be queued on the loopback
    // server.
    std::string fixture(const std::string& name) const {
        return pf::FileUtils::getInstance()->getStringFromFile(pf::test::sourceDir() +
                                                               "tools/devserver/fixtures/double/" + name);
    }
};

// Plays 6 guesses x 2 outcomes x 4 seeds = 48 games, each with a fresh popup. The name built in
// the loop goes into the messages so that a failure points to its combination.
TEST_F(DoubleLayerTest, EveryGuessAgainstEveryOutcomeShowsAnAgreeingCardAndPaysItsMultiple) {
    for (int guess = PokerNode::Black; guess <= PokerNode::Club; ++guess) {
        for (bool win : {true, false}) {
            for (unsigned seed = 1; seed <= 4; ++seed) {
                const std::string name = "guess " + std::to_string(guess) + (win ? " won" : " lost") +
                                         ", seed " + std::to_string(seed);
                // The reply says only whether the guess won and whether the game ends, so the card
                // is drawn on the client. A fixed seed makes that draw repeatable, and several
                // seeds try several cards.
                pf::Random::cSrand(seed);
                finished_.clear();
                server_.clearRequests();
                User::getInstance()->setGold(kGold);
                // open() retains each popup, so the previous one is released here. The pointer is
                // cleared as well: if open() failed, TearDown would otherwise release the old
                // popup a second time.
                if (popup_) popup_->release();
                popup_ = nullptr;
                ASSERT_NE(open(100), nullptr);
                // The stake leaves the player's gold when the popup opens, before any guess.
                EXPECT_EQ(gold(), kGold - 100) << name;
                // The reply has to be queued before the press, since the request goes out within
                // the next step.
                answer(win, false);
                press(guess);
                step();
                ASSERT_EQ(requests(), 1u) << name;
                // Outside a machine the scene is -1 and the field is empty. The body carries the
                // guess as its PokerColor number and the stake as it was before the outcome.
                EXPECT_EQ(
                    server_.requestsTo(commandPath("double"))[0].body,
                    "sceneID=-1&poker=" + std::to_string(guess) + "&doublegold=100&fieldID=&" + commonPairs())
                    << name;
                step(kCardSteps);
                // Black and Red come first in the enum, so anything above Red is a suit. From a
                // stake of 100, a won colour gives 200, a won suit 400 and any loss 0.
                const bool colourGuess = guess <= PokerNode::Red;
                const long long expected = win ? 100 * (colourGuess ? 2 : 4) : 0;
                EXPECT_EQ(popup_->getStake(), expected) << name;
                EXPECT_EQ(stakeText(), std::to_string(expected)) << name;
                EXPECT_EQ(popup_->getGuessCount(), 1) << name;
                EXPECT_FALSE(blocked()) << name;

                const std::string suit = picture(0, PokerNode::kLargeSuitTag);
                const std::string rank = picture(0, PokerNode::kFirstRankTag);
                ASSERT_NE(suitOf(suit), -1) << name << ": " << suit;
                EXPECT_EQ(picture(0, PokerNode::kFirstSuitTag), suit) << name;
                EXPECT_EQ(picture(0, PokerNode::kSecondSuitTag), suit) << name;
                EXPECT_EQ(picture(0, PokerNode::kSecondRankTag), rank) << name;
                const bool redCard = isRedSuitPicture(suit);
                // Searching backwards from position 0 is a starts-with test: the rank picture must
                // have the colour of the suit drawn beside it.
                EXPECT_EQ(rank.rfind(redCard ? "Double/r" : "Double/b", 0), 0u) << name << ": " << rank;
                // "Double/r" and "Double/b" are 8 characters long, so "Double/r12.png" leaves
                // "12.png", and stoi stops at the dot and gives 12.
                const int rankValue = std::stoi(rank.substr(8));
                EXPECT_GE(rankValue, 1) << name;
                EXPECT_LE(rankValue, 13) << name;
                EXPECT_EQ(picture(0, PokerNode::kCardSpriteTag), "Double/03.png") << name;
                // The card has to agree with the outcome, not just with the guess. For Black and a
                // loss the card must be red: redCard is true, the guess is not Red, so the
                // comparison is false, which equals win.
                if (colourGuess)
                    EXPECT_EQ(redCard == (guess == PokerNode::Red), win) << name << ": " << suit;
                else
                    EXPECT_EQ(suitOf(suit) == guess, win) << name << ": " << suit;

                PokerNode* card = popup_->getCard(0);
                pf::Node* place = popup_->getHistoryPlace(0);
                // The card and its history place may have different parents, so their positions
                // are compared in world space.
                const pf::Vec2 at = card->getParent()->convertToWorldSpace(card->getPosition());
                const pf::Vec2 placeAt = place->getParent()->convertToWorldSpace(place->getPosition());
                EXPECT_NEAR(at.x, placeAt.x, 0.01) << name;
                EXPECT_NEAR(at.y, placeAt.y, 0.01) << name;
                // The card is scaled to the height of its place less 2 units, so that it fits
                // inside.
                EXPECT_NEAR(card->getScale(), (place->getContentSize().height - 2) / card->getHeight(), 1e-4)
                    << name;
                EXPECT_EQ(card->getLocalZOrder(), 10) << name;

                // Collect closes the popup and reports once even after a loss; the reported amount
                // is then 0.
                tapOn(button(DoubleLayer::kCollectTag));
                EXPECT_FALSE(isOpen()) << name;
                ASSERT_EQ(finished_.size(), 1u) << name;
                EXPECT_EQ(finished_[0], expected) << name;
                // The popup only reports the outcome. No HUD listens in this fixture, so the gold
                // stays short of the stake even after a win.
                EXPECT_EQ(gold(), kGold - 100) << name << ": the HUD pays the outcome";
            }
        }
    }
}

TEST_F(DoubleLayerTest, TheCounterCountsToTheNewStakeInHalfASecond) {
    ASSERT_NE(open(1000), nullptr);
    answer(true, false);
    press(PokerNode::Red);
    // Two steps are enough for the reply to arrive. The stake is already final at this point,
    // while the text is still counting.
    step(2);
    EXPECT_EQ(popup_->getStake(), 2000);
    // A quarter of a second at 60 steps per second, so the text must show neither the old stake
    // nor the new one.
    step(15);
    const std::string halfway = stakeText();
    EXPECT_NE(halfway, "1,000");
    EXPECT_NE(halfway, "2,000");
    // 33 steps since the press, just past the 30 that half a second takes.
    step(16);
    EXPECT_EQ(stakeText(), "2,000");
}

TEST_F(DoubleLayerTest, LeavingBeforeAnyGuessGivesTheStakeBackAndTellsNobody) {
    ASSERT_NE(open(500), nullptr);
    EXPECT_EQ(gold(), kGold - 500);
    EXPECT_EQ(stakeText(), "500");
    tapOn(popup_->getCloseButton());
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(gold(), kGold);
    EXPECT_TRUE(finished_.empty());
    // The fixture still holds the closed popup, so closing it again is a valid call and must not
    // refund the 500 twice.
    popup_->removeUI();
    EXPECT_EQ(gold(), kGold) << "a second close refunds nothing more";
}

TEST_F(DoubleLayerTest, TheStakeIsAtMostThePlayersGold) {
    // Set after SetUp's 10000 and before open(), which takes the stake: of the 1000 asked for only
    // 300 are there, so the gold drops to 0. Collecting without a guess gives the 300 back.
    User::getInstance()->setGold(300);
    ASSERT_NE(open(1000), nullptr);
    EXPECT_EQ(popup_->getStake(), 300);
    EXPECT_EQ(gold(), 0u);
    tapOn(button(DoubleLayer::kCollectTag));
    EXPECT_EQ(gold(), 300u);
}

TEST_F(DoubleLayerTest, ALostGameClosesItselfAfterItsCardAndTellsZeroOnce) {
    ASSERT_NE(open(100), nullptr);
    server_.queueReply(commandPath("double"), json(fixture("07-loss-ends.json")));
    press(PokerNode::Spade);
    step(kCardSteps);
    ASSERT_EQ(popup_->getGuessCount(), 1);
    EXPECT_NE(suitOf(picture(0, PokerNode::kLargeSuitTag)), PokerNode::Spade);
    EXPECT_FALSE(button(DoubleLayer::kSpadeTag)->isTouchEnabled());
    EXPECT_TRUE(isOpen());
    // The popup stays a while after the card has settled. It is still open 130 steps after the
    // press and closed by step 144, so a change to the delay or to the card's timing shows up
    // here.
    step(30);
    EXPECT_TRUE(isOpen());
    step(14);
    EXPECT_FALSE(isOpen());
    ASSERT_EQ(finished_.size(), 1u);
    EXPECT_EQ(finished_[0], 0);
}

TEST_F(DoubleLayerTest, CollectWhileALostGameWaitsToCloseTellsOnlyOnce) {
    ASSERT_NE(open(100), nullptr);
    server_.queueReply(commandPath("double"), json(fixture("07-loss-ends.json")));
    press(PokerNode::Red);
    step(kCardSteps);
    tapOn(button(DoubleLayer::kCollectTag));
    // Long enough to pass the moment at which the lost game would have closed itself, which must
    // not report a second zero.
    step(60);
    EXPECT_EQ(finished_, std::vector<long long>{0});
}

TEST_F(DoubleLayerTest, SixGuessesEndTheGameAndASeventhPressSendsNothing) {
    ASSERT_NE(open(10), nullptr);
    const char* files[] = {"01-win.json", "02-win.json", "03-win.json",
                           "04-win.json", "05-win.json", "06-win-sixth-ends.json"};
    // Mixes colours and suits so that the stake grows by both factors: 10, 20, 80, 160, 640, 2560,
    // 10240.
    const int guesses[] = {PokerNode::Red,  PokerNode::Heart,   PokerNode::Black,
                           PokerNode::Club, PokerNode::Diamond, PokerNode::Spade};
    long long stake = 10;
    for (int i = 0; i < 6; ++i) {
        server_.queueReply(commandPath("double"), json(fixture(files[i])));
        // Remembered before the win is applied, because each request carries the stake it was
        // placed with: the second one sends 20, not 80.
        const long long staked = stake;
        press(guesses[i]);
        step(kCardSteps);
        stake *= guesses[i] <= PokerNode::Red ? 2 : 4;
        ASSERT_EQ(popup_->getGuessCount(), i + 1);
        EXPECT_EQ(popup_->getStake(), stake);
        const std::string body = server_.requestsTo(commandPath("double"))[static_cast<std::size_t>(i)].body;
        // The ampersand after the number makes the match exact; without it a stake of 20 would
        // also match 2000.
        EXPECT_NE(body.find("&doublegold=" + std::to_string(staked) + "&"), std::string::npos) << body;
    }
    EXPECT_EQ(stake, 10 * 2 * 4 * 2 * 4 * 4 * 4);
    // Walks the tags as a range of numbers, so each number from kRedTag to kClubTag must belong to
    // a button.
    for (int tag = DoubleLayer::kRedTag; tag <= DoubleLayer::kClubTag; ++tag)
        EXPECT_FALSE(button(tag)->isTouchEnabled()) << tag;
    // Calls the handler directly, past the disabled button, so the handler itself has to refuse
    // the seventh guess.
    popup_->redButtonButtonPressed(nullptr);
    step(5);
    EXPECT_EQ(requests(), 6u);
    // Well past the time after which a lost game closes itself.
    step(120);
    EXPECT_TRUE(isOpen()) << "a won game waits for collect";
    tapOn(button(DoubleLayer::kCollectTag));
    EXPECT_EQ(finished_, std::vector<long long>{stake});
}

TEST_F(DoubleLayerTest, ARefusedReplyLeavesTheStakeAsItWasAndThePlayerMayGuessAgain) {
    ASSERT_NE(open(100), nullptr);
    // An error code other than 0 brings a dialog, and the guess is not counted.
    server_.queueReply(commandPath("double"), json(R"({"errorcode": 7, "value": "no"})"));
    press(PokerNode::Red);
    step(2);
    ASSERT_EQ(openDialogs().size(), 1u);
    EXPECT_EQ(popup_->getGuessCount(), 0);
    EXPECT_EQ(popup_->getStake(), 100);
    EXPECT_FALSE(popup_->isGuessUnderWay());
    // The next press is a real tap, so the dialog is taken away first.
    openDialogs()[0]->removeUI();
    answer(true, false);
    press(PokerNode::Club);
    step(kCardSteps);
    // 100 x 4: the refused guess changed neither the stake nor the multiple.
    EXPECT_EQ(popup_->getStake(), 400);
    tapOn(button(DoubleLayer::kCollectTag));
    EXPECT_EQ(finished_, std::vector<long long>{400});
    EXPECT_EQ(gold(), kGold - 100);
}

TEST_F(DoubleLayerTest, ALostConnectionResendsTheSameGuessAndPaysOnce) {
    ASSERT_NE(open(100), nullptr);
    // The queued replies are used in order: the first attempt gets the 500, the resend gets the
    // win.
    server_.queueReply(commandPath("double"), {500, "down"});
    answer(true, false);
    press(PokerNode::Black);
    step(2);
    ASSERT_EQ(openDialogs().size(), 1u);
    EXPECT_EQ(popup_->getStake(), 100);
    // Lets the dialog finish appearing before its confirm button is tapped.
    step(kPopInSteps);
    tapOn(openDialogs()[0]->getConfirmButton());
    step(kCardSteps);
    const auto sent = server_.requestsTo(commandPath("double"));
    ASSERT_EQ(sent.size(), 2u);
    // The resend must repeat the guess and the stake unchanged, so that the two requests amount to
    // one guess.
    EXPECT_EQ(sent[1].body, sent[0].body);
    EXPECT_EQ(popup_->getGuessCount(), 1);
    EXPECT_EQ(popup_->getStake(), 200);
    tapOn(button(DoubleLayer::kCollectTag));
    // A further close after collecting must not report the 200 again.
    popup_->removeUI();
    EXPECT_EQ(finished_, std::vector<long long>{200});
}

TEST_F(DoubleLayerTest, PressesWhileAGuessIsUnderWaySendNothing) {
    ASSERT_NE(open(100), nullptr);
    answer(true, false);
    // The handlers are called directly because the touch blocker stands in the way of real taps.
    // This shows that they refuse by themselves while a guess is under way. The final stake of 200
    // fits the first press, Red, as Heart would have made it 400.
    popup_->redButtonButtonPressed(nullptr);
    popup_->heartButtonButtonPressed(nullptr);
    step(3);
    EXPECT_TRUE(blocked());
    popup_->blackButtonButtonPressed(nullptr);
    step(kCardSteps);
    EXPECT_EQ(requests(), 1u);
    EXPECT_EQ(popup_->getGuessCount(), 1);
    EXPECT_EQ(popup_->getStake(), 200);
}

TEST_F(DoubleLayerTest, AReplyWithoutItsOutcomeIsLoggedAndChangesNothing) {
    ASSERT_NE(open(100), nullptr);
    // "win" is a string and "finish" is absent, although the error code reports success. Such a
    // reply must end the guess without counting it.
    server_.queueReply(commandPath("double"), json(R"({"errorcode": 0, "value": {"win": "yes"}})"));
    press(PokerNode::Red);
    step(kCardSteps);
    EXPECT_TRUE(pf::LogRecorder::contains("DoubleLayer: a double reply without its outcome, ignored"));
    EXPECT_EQ(popup_->getGuessCount(), 0);
    EXPECT_EQ(popup_->getStake(), 100);
    EXPECT_FALSE(popup_->isGuessUnderWay());
}

TEST_F(DoubleLayerTest, TheGamesMusicPlaysWhileOpen) {
    ASSERT_NE(open(100), nullptr);
    EXPECT_NE(pf::audio::SimpleAudio::getInstance()->getCurrentMusic().find("Music/Double/DoN_bg_music.mp3"),
              std::string::npos);
    EXPECT_TRUE(pf::audio::SimpleAudio::getInstance()->isMusicLooping());
    tapOn(button(DoubleLayer::kCollectTag));
    EXPECT_EQ(pf::audio::SimpleAudio::getInstance()->getCurrentMusic(), "");
}

// Needs a suit guess: twice 4000000000000000000 still fits a long long, four times does not, so
// the stake must stop at 9223372036854775807 instead of overflowing.
TEST_F(DoubleLayerTest, AStakeBeyondWhatFourfoldHoldsStopsAtTheLargestAmount) {
    User::getInstance()->setGold(4000000000000000000ULL);
    ASSERT_NE(open(4000000000000000000LL), nullptr);
    answer(true, false);
    press(PokerNode::Heart);
    step(kCardSteps);
    EXPECT_EQ(popup_->getStake(), std::numeric_limits<long long>::max());
    tapOn(button(DoubleLayer::kCollectTag));
    EXPECT_EQ(finished_, std::vector<long long>{std::numeric_limits<long long>::max()});
}

}  // namespace
