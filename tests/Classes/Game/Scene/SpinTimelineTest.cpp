// One spin of the default machine, frame by frame under the virtual clock, with the real
// game scene, reel layer and HUD against a loopback game server. Every expected frame is
// derived from the machine's timings at 60 frames a second (spin-up 0.6 s or 0.3 s quick,
// automatic stop 0.6 s or 0.3 s after the stop is allowed, column stops 0.25 s apart, a
// 0.6 s deceleration to a sixth of a row below the row, the climb back, a 1.8 s line
// blink, 1 s after a spin without a win, the music fading 0.1 every 0.2 s after 2 s) and
// from the column's geometry (3 rows of 130 points, 6 nodes), not from running the code.
//
// Frame 0 is the step before the spin starts: a press comes between two steps, so what it
// does at once is stamped 0 and its request's reply comes in step 1.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Classes/Game/Scene/MachineFixture.h"
#include "Game/Hud/GameUILayer.h"
#include "Game/Reel/GameLayer.h"
#include "Game/Reel/ScrollNode.h"
#include "Utils/Notifications.h"
#include "pf/audio/AudioEngine2.h"
#include "pf/audio/SimpleAudio.h"

namespace {

constexpr double kDt = 1.0 / 60;
constexpr double kRowHeight = 130;  // 390-point reel window, 3 rows
constexpr int kRows = 3;
constexpr int kReels = 5;
constexpr long long kStake = 25 * 100;  // max lines x lowest bet

// The frames of one column's stop, counted from the spin's frame 0.
struct ColumnFrames {
    int stopRequest;  // the column is told its stop symbols
    int arrive;       // every node has reached the end of its stop travel
    int settle;       // every node has climbed back and settled
};

// Distance every node of a column has travelled after k frames of spin: spin-up from v0 to
// vmax in `up` frames, then full speed, each frame's step keeping its acceleration term.
double spinDistance(int k, double v0, double vmax, int up) {
    const double a = (vmax - v0) / (up * kDt);
    if (k <= up) return v0 * k * kDt + a * (k * kDt) * (k * kDt) / 2;
    return spinDistance(up, v0, vmax, up) + (k - up) * (vmax * kDt + a * kDt * kDt / 2);
}

// The stop of a column told to stop in frame `request`: the first node to pass the window's
// bottom after it wraps to the top less its overshoot and starts the stop of every node:
// down to row 0's centre plus a sixth of a row in 0.6 s from top speed, then from rest back
// up that sixth under the same deceleration.
ColumnFrames columnFrames(int request, bool quick) {
    const double v0 = quick ? 2000 : 1000, vmax = quick ? 2200 : 2000;
    const int up = quick ? 18 : 36;
    int wrap = request + 1;
    while (std::floor(spinDistance(wrap, v0, vmax, up) / kRowHeight) ==
           std::floor(spinDistance(wrap - 1, v0, vmax, up) / kRowHeight))
        ++wrap;
    const double over = std::fmod(spinDistance(wrap, v0, vmax, up), kRowHeight);
    const double top = kRowHeight * (2 * kRows - 1) + kRowHeight / 2 - over;
    const double back = kRowHeight / 6, d = top - kRowHeight / 2 + back, t = 0.6;
    const double a = (2 * d - 2 * vmax * t) / (t * t);
    double v = vmax, moved = 0;
    int frame = wrap, arrive = -1;
    while (arrive < 0) {
        ++frame;
        const double s = v * kDt + a * kDt * kDt / 2;
        moved += std::fabs(s);
        v += a * kDt;
        if (s > 0 && moved >= d - 1e-3) arrive = frame;
    }
    moved = d - back;
    v = 0;
    while (moved < d - 1e-3) {
        ++frame;
        moved += std::fabs(v * kDt + a * kDt * kDt / 2);
        v += a * kDt;
    }
    return {request, arrive, frame};
}

// Frames counted for a time of the machine: the step in which something registered in
// frame `from` fires `seconds` later.
int after(int from, double seconds) { return from + static_cast<int>(std::lround(seconds * 60)); }

class SpinTimelineTest : public MachineFixture {
protected:
    void SetUp() override {
        MachineFixture::SetUp();
        installMachine(1);
        reply_ = enterReply();
        LoadingScene* loading = LoadingScene::createFromLayout();
        ASSERT_NE(loading, nullptr);
        loading->setInGameScene(1, reply_, sceneInfo(1), "");
        game_ = GameScene::createWithSceneId(1, sceneInfo(1));
        runScene(game_);
        reels_ = game_->getGameLayer();
        hud_ = game_->getGameUILayer();
        ASSERT_NE(reels_, nullptr);
        ASSERT_NE(hud_, nullptr);
        ASSERT_EQ(reels_->getScrollNodes().size(), static_cast<std::size_t>(kReels));
        for (const char* event :
             {NOTIFICATION_START_SCROLL, NOTIFICATION_CAN_PRESS_STOPBUTTON, NOTIFICATION_ALL_SCROLLNODE_STOP,
              NOTIFICATION_SCATTER_FINISHED, NOTIFICATION_CAN_SPIN_NEXT_ROUND}) {
            auto* listener =
                pf::EventListenerCustom::create(event, [this, event](pf::EventCustom*) { mark(event); });
            director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);
        }
        step(2);
        pf::audio::AudioEngine2::clearRecordedCalls();
        pf::audio::SimpleAudio::clearRecordedCalls();
    }
    void serveSpins(const std::vector<std::string>& names, long delayMs = 0) {
        for (const std::string& name : names) {
            auto reply = json(readSource("tools/devserver/fixtures/spin/" + name + ".json"));
            reply.delayMs = delayMs;
            server_.queueReply(commandPath("spin"), reply);
        }
    }
    // Frame 0 is now; what happens at once is stamped 0.
    void startClock() { zero_ = static_cast<long>(frame()); }
    int now() const { return static_cast<int>(static_cast<long>(frame()) - zero_); }
    void mark(const std::string& what) { trace_.push_back({now(), what}); }
    // Steps `n` frames, marking each column's stop request, arrival and settle, the reply,
    // and the automatic stop's timer, in the frame they are first seen.
    void run(int n) {
        for (int i = 0; i < n; ++i) {
            step();
            sample();
        }
    }
    void sample() {
        once("reply", reels_->isGetResultFromServer());
        once("auto stop timed", reels_->isScheduled("GameLayer::AutoStop"));
        for (int c = 0; c < kReels; ++c) {
            ScrollNode* column = reels_->getScrollNodes()[static_cast<std::size_t>(c)];
            once("stop " + std::to_string(c), column->getWillStop());
            once("arrive " + std::to_string(c), column->getArrivedCount() == 2 * kRows);
            once("settle " + std::to_string(c), column->getSettledCount() == 2 * kRows);
        }
    }
    void once(const std::string& what, bool holds) {
        if (!holds || seen_[what]) return;
        seen_[what] = true;
        mark(what);
    }
    // The frame of the first `what` in the trace; -1 when it never came.
    int frameOf(const std::string& what, int nth = 1) const {
        for (const auto& entry : trace_)
            if (entry.second == what && --nth == 0) return entry.first;
        return -1;
    }
    // The trace's entries in order, "frame what".
    std::vector<std::string> traceLines() const {
        std::vector<std::string> lines;
        for (const auto& entry : trace_) lines.push_back(std::to_string(entry.first) + " " + entry.second);
        return lines;
    }
    void expectColumns(const ColumnFrames (&columns)[kReels]) {
        for (int c = 0; c < kReels; ++c) {
            const std::string n = std::to_string(c);
            EXPECT_EQ(frameOf("stop " + n), columns[c].stopRequest) << "column " << c;
            EXPECT_EQ(frameOf("arrive " + n), columns[c].arrive) << "column " << c;
            EXPECT_EQ(frameOf("settle " + n), columns[c].settle) << "column " << c;
        }
    }
    // Steps of the audio stand-ins for a call on a path ending in `suffix`.
    static std::vector<int> effectFrames(const std::string& suffix, long zero) {
        std::vector<int> frames;
        for (const auto& call : pf::audio::SimpleAudio::recordedCalls())
            if (call.call == "playEffect" && call.path.size() >= suffix.size() &&
                call.path.compare(call.path.size() - suffix.size(), suffix.size(), suffix) == 0)
                frames.push_back(static_cast<int>(static_cast<long>(call.step) - zero));
        return frames;
    }
    std::vector<std::pair<int, std::string>> musicCalls() const {
        std::vector<std::pair<int, std::string>> calls;
        for (const auto& call : pf::audio::AudioEngine2::recordedCalls())
            calls.push_back(
                {static_cast<int>(static_cast<long>(call.step) - zero_), call.call + " " + call.path});
        return calls;
    }
    static ColumnFrames columnAt(int autoStop, int c, bool quick) {
        return columnFrames(after(autoStop, 0.25 * (c + 1)), quick);
    }

    rapidjson::Document reply_;
    GameScene* game_ = nullptr;
    GameLayer* reels_ = nullptr;
    GameUILayer* hud_ = nullptr;
    long zero_ = 0;
    std::vector<std::pair<int, std::string>> trace_;
    std::map<std::string, bool> seen_;
};

TEST_F(SpinTimelineTest, OneSpinFromThePressToTheFadedMusic) {
    serveSpins({"02-one-line"});
    startClock();
    hud_->startButtonButtonPressed(nullptr);
    EXPECT_EQ(User::getInstance()->getGold(), kStartGold - kStake);  // stake taken at the press
    EXPECT_FALSE(reels_->isGetResultFromServer());
    run(600);

    const auto requests = server_.requestsTo(commandPath("spin"));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, "sceneId=1&line=25&bet=100&fieldID=1&betreel=1&" + commonPairs());

    const int canStop = 36;                    // 0.6 s of spin-up
    const int autoStop = after(canStop, 0.6);  // 72
    ColumnFrames columns[kReels];
    for (int c = 0; c < kReels; ++c) columns[c] = columnAt(autoStop, c, false);
    const int lastSettle = columns[kReels - 1].settle;
    const int secondPass = after(after(lastSettle, 1.8) + 1, 2.7);
    const std::vector<std::string> expected = [&] {
        std::vector<std::pair<int, std::string>> e = {
            {0, NOTIFICATION_START_SCROLL},
            {1, "reply"},
            {canStop, NOTIFICATION_CAN_PRESS_STOPBUTTON},
            {canStop, "auto stop timed"},
            {lastSettle, NOTIFICATION_ALL_SCROLLNODE_STOP},
            {lastSettle, NOTIFICATION_SCATTER_FINISHED},
            {after(lastSettle, 1.8), NOTIFICATION_CAN_SPIN_NEXT_ROUND},
            // Then the result is presented from the next frame: the winning cells' effect
            // lasts 2.7 s, and the next pass blinks the line again for 1.8 s.
            {secondPass, NOTIFICATION_SCATTER_FINISHED},
            {after(secondPass, 1.8), NOTIFICATION_CAN_SPIN_NEXT_ROUND}};
        for (int c = 0; c < kReels; ++c) {
            e.push_back({columns[c].stopRequest, "stop " + std::to_string(c)});
            e.push_back({columns[c].arrive, "arrive " + std::to_string(c)});
            e.push_back({columns[c].settle, "settle " + std::to_string(c)});
        }
        std::stable_sort(e.begin(), e.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        std::vector<std::string> lines;
        for (const auto& entry : e) lines.push_back(std::to_string(entry.first) + " " + entry.second);
        return lines;
    }();
    // The whole trace, in order: within a frame the events come in the cycle's order, then
    // what the frame left behind (sampled after it, column by column).
    EXPECT_EQ(traceLines(), expected);

    // Each column's stop sound comes with its arrival; the win is paid when the last settles.
    std::vector<int> arrivals;
    for (const auto& c : columns) arrivals.push_back(c.arrive);
    EXPECT_EQ(effectFrames("Slot/Music/SlotStop.mp3", zero_), arrivals);
    EXPECT_EQ(User::getInstance()->getGold(), kStartGold - kStake + 5 * 100);

    // The spin music starts at the press and, 2 s after the last column, fades 0.1 every
    // 0.2 s: ten steps, the last of which also stops it.
    const auto music = musicCalls();
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.front(), (std::pair<int, std::string>{0, "play2d Game1/Slot/Music/OnScroll.mp3"}));
    std::vector<int> fades;
    for (const auto& call : music)
        if (call.second.rfind("setVolume", 0) == 0) fades.push_back(call.first);
    const int fadeStart = after(lastSettle, 2.0);
    ASSERT_EQ(fades.size(), 10u);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(fades[static_cast<std::size_t>(k)], after(fadeStart, 0.2 * (k + 1))) << k;
    EXPECT_EQ(music.back(), (std::pair<int, std::string>{after(fadeStart, 2.0), "stop "}));
}

TEST_F(SpinTimelineTest, ALateReplyHoldsTheStopUntilItComes) {
    serveSpins({"01-no-win"}, 1500);  // held 1.5 s of game time
    startClock();
    hud_->startButtonButtonPressed(nullptr);
    run(400);
    const int reply = 90;  // the first step whose clock passes the press + 1.5 s
    EXPECT_EQ(frameOf("reply"), reply);
    EXPECT_EQ(frameOf(NOTIFICATION_CAN_PRESS_STOPBUTTON), reply);  // top speed came at 36
    const int autoStop = after(reply, 0.6);
    ColumnFrames columns[kReels];
    for (int c = 0; c < kReels; ++c) columns[c] = columnAt(autoStop, c, false);
    expectColumns(columns);
    const int lastSettle = columns[kReels - 1].settle;
    EXPECT_EQ(frameOf(NOTIFICATION_ALL_SCROLLNODE_STOP), lastSettle);
    EXPECT_EQ(frameOf(NOTIFICATION_SCATTER_FINISHED), lastSettle);
    EXPECT_EQ(frameOf(NOTIFICATION_CAN_SPIN_NEXT_ROUND), after(lastSettle, 1.0));  // nothing won
    EXPECT_EQ(User::getInstance()->getGold(), kStartGold - kStake);
}

TEST_F(SpinTimelineTest, AnAutoSpinSeriesRunsQuickAndStartsTheNextSpinOnTheNextRoundEvent) {
    serveSpins({"02-one-line", "01-no-win", "01-no-win"});
    startClock();
    hud_->setIsAutoScroll(true);  // what the chooser does for a series of three
    hud_->startGame(3);
    run(800);
    const int canStop = 18;  // 0.3 s of quick spin-up
    const int autoStop = after(canStop, 0.3);
    EXPECT_EQ(frameOf(NOTIFICATION_CAN_PRESS_STOPBUTTON), canStop);
    ColumnFrames columns[kReels];
    for (int c = 0; c < kReels; ++c) columns[c] = columnAt(autoStop, c, true);
    expectColumns(columns);
    const int lastSettle = columns[kReels - 1].settle;
    // Each spin starts in the frame of the last one's next-round event; the columns land on
    // rows, so every quick spin repeats the first one's timeline from its own start.
    const int second = after(lastSettle, 1.8);          // after the line blink
    const int third = second + after(lastSettle, 1.0);  // nothing won by the second
    EXPECT_EQ(frameOf(NOTIFICATION_CAN_SPIN_NEXT_ROUND), second);
    EXPECT_EQ(frameOf(NOTIFICATION_START_SCROLL, 2), second);
    EXPECT_EQ(frameOf(NOTIFICATION_CAN_PRESS_STOPBUTTON, 2), second + canStop);
    EXPECT_EQ(frameOf(NOTIFICATION_START_SCROLL, 3), third);
    EXPECT_EQ(frameOf(NOTIFICATION_CAN_PRESS_STOPBUTTON, 3), third + canStop);
    EXPECT_FALSE(hud_->getIsAutoScroll());  // the last spin of the series switched it off
    // The series' music plays on into the second spin; the last spin leaves auto-spin before
    // its music starts, so it restarts the music as a single spin does.
    const auto music = musicCalls();
    const std::vector<std::pair<int, std::string>> expectedMusic = {
        {0, "play2d Game1/Slot/Music/OnFreeScroll.mp3"},
        {third, "stop "},
        {third, "play2d Game1/Slot/Music/OnScroll.mp3"}};
    std::vector<std::pair<int, std::string>> startsAndStops;
    for (const auto& call : music)
        if (call.first <= third && (call.second.rfind("play2d", 0) == 0 || call.second.rfind("stop", 0) == 0))
            startsAndStops.push_back(call);
    EXPECT_EQ(startsAndStops, expectedMusic);
    EXPECT_EQ(User::getInstance()->getGold(), kStartGold - 3 * kStake + 5 * 100);
}

TEST_F(SpinTimelineTest, AFreeSpinAwardStartsAQuickFreeSpinAfterItsPresentation) {
    serveSpins({"05-free-spins", "01-no-win"});
    startClock();
    hud_->startButtonButtonPressed(nullptr);
    run(500);
    const int autoStop = after(36, 0.6);
    const int lastSettle = columnAt(autoStop, kReels - 1, false).settle;
    EXPECT_EQ(frameOf(NOTIFICATION_ALL_SCROLLNODE_STOP), lastSettle);
    // The free result is presented from the next frame (no line to blink): its first cell's
    // effect lasts 2.7 s, then the free animation plays and its first movement event, one
    // frame later, allows the next spin.
    const int next = after(lastSettle + 1, 2.7) + 1;
    EXPECT_EQ(frameOf(NOTIFICATION_CAN_SPIN_NEXT_ROUND), next);
    EXPECT_EQ(frameOf(NOTIFICATION_START_SCROLL, 2), next);
    EXPECT_EQ(frameOf(NOTIFICATION_CAN_PRESS_STOPBUTTON, 2), next + 18);  // quick
    EXPECT_EQ(hud_->getFreeCount(), 1);                                   // two awarded, one used
    EXPECT_EQ(User::getInstance()->getGold(), kStartGold - kStake);       // the free spin cost nothing
}

TEST_F(SpinTimelineTest, ABigWinCelebrationHoldsTheReelsUntilItClosesItself) {
    serveSpins({"08-big-win"});  // 250 x 100 on a total bet of 2,500: ten times, a big win
    for (const char* event : {NOTIFICATION_SHOWUI_IN_GAMESCENE, NOTIFICATION_REMOVEUI_IN_GAMESCENE}) {
        auto* listener =
            pf::EventListenerCustom::create(event, [this, event](pf::EventCustom*) { mark(event); });
        director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);
    }
    startClock();
    hud_->startButtonButtonPressed(nullptr);
    run(1200);
    const int lastSettle = columnAt(after(36, 0.6), kReels - 1, false).settle;
    EXPECT_EQ(frameOf(NOTIFICATION_ALL_SCROLLNODE_STOP), lastSettle);  // the win is paid here
    EXPECT_EQ(User::getInstance()->getGold(), kStartGold - kStake + 250 * 100);
    // The popup opens 1.4 s after the win; its "enter" lasts 90 frames, and 10 s after it
    // ends the popup closes itself.
    const int open = after(lastSettle, 1.4);
    const int close = after(open + 90, 10.0);
    EXPECT_EQ(frameOf(NOTIFICATION_SHOWUI_IN_GAMESCENE), open);
    EXPECT_EQ(frameOf(NOTIFICATION_REMOVEUI_IN_GAMESCENE), close);
    EXPECT_EQ(effectFrames("Music/Bigwin/bigWin.mp3", zero_), std::vector<int>{open});
    // The line blink (1.8 s) stands still while the popup is open: it had advanced in the
    // frame the popup opened (its action runs before the HUD's delayed one), and advances
    // again in the frame the popup closes (timers come before actions), so the next spin is
    // allowed the blink's remaining 0.4 s, less that one frame, after the close.
    EXPECT_EQ(frameOf(NOTIFICATION_CAN_SPIN_NEXT_ROUND), close + (after(lastSettle, 1.8) - open) - 1);
}

}  // namespace
