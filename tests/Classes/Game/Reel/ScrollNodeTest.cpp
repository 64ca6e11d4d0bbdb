/*
 * Spins one reel column outside a machine and checks when it may stop, where its symbols land, and
 * which sounds and win effects it plays. makeColumn puts a column into the running scene with a
 * callback that fills stopped_, and the tests wait on that list to know the column has come to
 * rest. A spin runs in a fixed order: startScroll, enough frames to reach top speed, stopScroll
 * with the wanted symbols from the bottom row up, then frames until the callback.
 */
#include <gtest/gtest.h>

#include "Classes/Game/Reel/ReelFixture.h"
#include "Game/Reel/ScrollNode.h"
#include "pf/base/Log.h"

namespace {

class ScrollNodeTest : public ReelFixture {
protected:
    // The callback appends to stopped_, so a test that spins several columns has to clear the list
    // between them. It reports the whole stack in key order, so a 3-row column gives 6 symbols,
    // the visible rows first.
    ScrollNode* makeColumn(int rows = 3) {
        ScrollNode* column =
            ScrollNode::createWithColumnSize(pf::Size(150, 130.0f * static_cast<float>(rows)), rows, symbols_,
                                             [this](ScrollNode*, std::vector<SlotConfig>& stopped) {
                                                 stoppedAt_ = frame();
                                                 for (const SlotConfig& symbol : stopped)
                                                     stopped_.push_back(symbol.symbolId);
                                             });
        scene_->addChild(column);
        return column;
    }
    std::vector<SlotConfig> symbolsOf(const std::vector<int>& ids) const {
        std::vector<SlotConfig> out;
        for (int id : ids) out.push_back(symbols_[static_cast<std::size_t>(id)]);
        return out;
    }
    // Key 0 is the bottom row and keys count upwards. The count must not exceed twice the column's
    // rows: getSlotNode gives null past the stack, and the result is dereferenced here.
    static std::vector<int> rowsShown(const ScrollNode* column, int count) {
        std::vector<int> ids;
        for (int key = 0; key < count; ++key)
            ids.push_back(column->getSlotNode(key)->getSlotConfig().symbolId);
        return ids;
    }
    std::vector<int> stopped_;
    std::uint64_t stoppedAt_ = 0;
};

}  // namespace

// With rows 130 high, key 0 is centred at 65 and key 5 at 65 + 5 x 130 = 715. Keys 3 to 5 wait
// above the 390-point window.
TEST_F(ScrollNodeTest, BuildsTwiceItsRowsOfNodesOnTheRowCentres) {
    ScrollNode* column = makeColumn(3);
    EXPECT_EQ(column->getChildren().size(), 6u);
    for (int key = 0; key < 6; ++key)
        EXPECT_EQ(column->getSlotNode(key)->getPosition(), pf::Vec2(75, 65 + 130.0f * key));
    EXPECT_EQ(column->getSlotNode(6), nullptr);
    EXPECT_EQ(column->getAnchorPoint(), pf::Vec2(0.5f, 0.5f));
}

TEST_F(ScrollNodeTest, PositionOutsideTheStackLogsTheAssertionAndIsComputed) {
    ScrollNode* column = makeColumn(3);
    // The failed assertion is only logged and the row formula still applies: 65 + 7 x 130 = 975.
    EXPECT_EQ(column->getSlotNodePosition(7), pf::Vec2(75, 975));
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed: 最下面可见的index是0，每往上一个，加1"));
}

TEST_F(ScrollNodeTest, MayStopOnlyOnceEveryNodeIsAtTopSpeed) {
    struct Case {
        bool quick;
        int spinUpFrames;  // 0.6 s or 0.3 s at 60 fps
    };
    for (const Case c : {Case{false, 36}, Case{true, 18}}) {
        ScrollNode* column = makeColumn();
        column->startScroll(c.quick);
        // One frame short of the spin-up: after 35 frames (17 when quick) the nodes are still
        // accelerating, and the next frame brings them to top speed.
        step(c.spinUpFrames - 1);
        EXPECT_FALSE(column->canStop()) << c.quick;
        step();
        EXPECT_TRUE(column->canStop()) << c.quick;
        column->removeFromParent();
    }
}

TEST_F(ScrollNodeTest, StopSymbolsLandOnRowsZeroToTwoAtEveryFrameLength) {
    struct Case {
        bool quick;
        float dt;
    };
    const Case cases[] = {{false, 1 / 60.0f}, {true, 1 / 60.0f}, {false, 1 / 20.0f},
                          {true, 1 / 10.0f},  {false, 0.25f},    {true, 0.5f}};
    const std::vector<int> stops{4, 0, 5};
    for (const Case& c : cases) {
        // The wait below ends as soon as stopped_ holds something, so symbols left by the previous
        // case would end it before this column had stopped.
        stopped_.clear();
        ScrollNode* column = makeColumn();
        column->startScroll(c.quick);
        stepUntil([&] { return column->canStop(); }, c.dt);
        // This is a single frame 3.7 times as long, 0.06 s for the shortest dt and 1.85 s for the
        // longest, so the stop request finds the nodes at differing distances from their next
        // wrap.
        director()->step(c.dt * 3.7f);  // any phase of the wrap
        column->stopScroll(symbolsOf(stops));
        // The cap turns a column that never settles into a failed assertion instead of an endless
        // loop.
        const int frames = stepUntil([&] { return !stopped_.empty(); }, c.dt, 200);
        ASSERT_LT(frames, 200) << c.dt;
        EXPECT_EQ(rowsShown(column, 3), stops) << c.dt;
        ASSERT_EQ(stopped_.size(), 6u) << c.dt;
        EXPECT_EQ(std::vector<int>(stopped_.begin(), stopped_.begin() + 3), stops) << c.dt;
        // Compared without a tolerance: settling has to put the node on its row centre itself,
        // since summed frame movements would leave a rounding error.
        for (int key = 0; key < 6; ++key)
            EXPECT_EQ(column->getSlotNode(key)->getPositionY(), 65 + 130.0f * key) << c.dt << " key " << key;
        EXPECT_EQ(column->getArrivedCount(), 6) << c.dt;
        EXPECT_EQ(column->getSettledCount(), 6) << c.dt;
        EXPECT_FALSE(column->getWillStop()) << c.dt;
        column->removeFromParent();
    }
}

TEST_F(ScrollNodeTest, StopSoundPlaysWhenTheLastNodeArrives) {
    ScrollNode* column = makeColumn();
    column->startScroll(false);
    // 40 frames are past the 36 of the normal spin-up, so the column can already stop.
    step(40);
    column->stopScroll(symbolsOf({1, 3, 4}));
    stepUntil([&] { return column->getArrivedCount() == 6; });
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"Game-1/Slot/Music/SlotStop.mp3"}));
    EXPECT_TRUE(stopped_.empty());  // settling takes a few frames more
}

// One symbol for three rows: key 0 takes it, and the column still stops and reports its 6 nodes.
// The symbols of the other rows are random, so they are not compared.
TEST_F(ScrollNodeTest, ShortStopListLeavesRandomSymbolsAboveAndLogsTheAssertion) {
    ScrollNode* column = makeColumn();
    column->startScroll(false);
    step(40);
    column->stopScroll(symbolsOf({3}));
    EXPECT_TRUE(pf::LogRecorder::contains("stop scroll = 1"));
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed: stop symbols differ from the rows"));
    stepUntil([&] { return !stopped_.empty(); });
    EXPECT_EQ(column->getSlotNode(0)->getSlotConfig().symbolId, 3);
    EXPECT_EQ(stopped_.size(), 6u);
}

TEST_F(ScrollNodeTest, BigSymbolOnTheTopRowOverTwoLikeSymbolsBecomesOneBigPicture) {
    ScrollNode* column = makeColumn();
    column->startScroll(false);
    step(40);
    // The big picture is 390 high, three rows of 130. It is shown by the node of the top row, key
    // 2, and covers the two rows below, whose own pictures are therefore removed.
    column->stopScroll(symbolsOf({kBigSymbol, kBigSymbol, kBigSymbol}));
    stepUntil([&] { return !stopped_.empty(); });
    EXPECT_EQ(column->getSlotNode(0)->getSymbolView(), nullptr);
    EXPECT_EQ(column->getSlotNode(1)->getSymbolView(), nullptr);
    ASSERT_NE(column->getSlotNode(2)->getBigSymbolView(), nullptr);
    EXPECT_TRUE(pf::LogRecorder::contains("<<<<<<_willStop>>>>>>bBig==1>>>>"));
    // A win on row 0 lights the big picture two keys above it: lit, then dimmed after 2.7 s.
    bool done = false;
    column->playActiveEffect(
        0, [&] { done = true; }, 3);
    EXPECT_EQ(column->getSlotNode(2)->getBigSymbolView()->getColor(), (pf::Color3B{255, 255, 255}));
    // 2.7 s are 162 frames at 60 fps: the effect must still run after 161 and end in the next one.
    step(161);
    EXPECT_FALSE(done);
    step();
    EXPECT_TRUE(done);
    EXPECT_EQ(column->getSlotNode(2)->getBigSymbolView()->getColor(), (pf::Color3B{120, 120, 120}));
}

TEST_F(ScrollNodeTest, PlainWinEffectEndsAfterItsTimeUnlessStopped) {
    ScrollNode* column = makeColumn();
    int calls = 0;
    // Dimming the column first makes the lit colour of row 1 a visible change rather than the
    // colour it already had.
    column->setSlotNodeColor(pf::Color3B{120, 120, 120});
    column->playActiveEffect(
        1, [&] { ++calls; }, 3);
    EXPECT_EQ(column->getSlotNode(1)->getSymbolView()->getColor(), (pf::Color3B{255, 255, 255}));
    EXPECT_TRUE(pf::LogRecorder::contains(">>>>>>slotIndex==1 is not null"));
    step(162);  // 2.7 s
    EXPECT_EQ(calls, 1);

    column->playActiveEffect(
        0, [&] { ++calls; }, 3);
    column->playActiveEffect(
        2, [&] { ++calls; }, 3);
    // Both effects are stopped at 100 of their 162 frames. The 200 frames that follow go well past
    // their end, so an unchanged count shows that stopping also drops the pending callbacks.
    step(100);
    column->stopAllNodeAction();
    step(200);
    EXPECT_EQ(calls, 1);
}

TEST_F(ScrollNodeTest, LineWinSoundFallsBackToTheNearestLowerCountThatExists) {
    // Win1 to Win3 exist, so a count of 5 steps down to Win3, while 2 finds its own file and plays
    // it directly.
    for (int n = 1; n <= 3; ++n) write("Game-1/Slot/Music/Win" + std::to_string(n) + ".mp3", "ID3");
    ScrollNode* column = makeColumn();
    column->playActiveSound(LineCheckResult::LINE, 5);
    column->playActiveSound(LineCheckResult::LINE, 2);
    EXPECT_EQ(effectsPlayed(),
              (std::vector<std::string>{"Game-1/Slot/Music/Win3.mp3", "Game-1/Slot/Music/Win2.mp3"}));
}

TEST_F(ScrollNodeTest, FeatureSoundsComeFromTheFirstTwoSymbols) {
    // The fixture's symbols carry no sound, so the paths have to come from this table: BONUS plays
    // the sound of entry 0 and FREE that of entry 1. It is written before the column is made so
    // that it is there when the table is first read.
    write("GameRes/Game-1/Config/SlotConfig.json",
          R"({"0": {"SlotType": 2, "FileName": "a.png", "ActiveSound": "Slot/Music/Bonus.mp3"},
              "1": {"SlotType": 3, "FileName": "b.png", "ActiveSound": "Slot/Music/Free.mp3"}})");
    ScrollNode* column = makeColumn();
    column->playActiveSound(LineCheckResult::BONUS, 3);
    column->playActiveSound(LineCheckResult::FREE, 3);
    EXPECT_EQ(effectsPlayed(),
              (std::vector<std::string>{"Game-1/Slot/Music/Bonus.mp3", "Game-1/Slot/Music/Free.mp3"}));
}
