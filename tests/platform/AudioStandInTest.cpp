/*
 * Checks two audio interfaces that track playback state and record calls without needing real
 * sound data. SimpleAudio is a player object with one music track and numbered effects, while
 * AudioEngine2 is a set of static functions working on track ids. Both resolve names through the
 * file search paths, and both keep state between tests, so the fixture ends the players and clears
 * the records around its own temporary files. The tests make calls and then compare state, ids and
 * the recorded calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "pf/audio/AudioEngine2.h"
#include "pf/audio/SimpleAudio.h"
#include "pf/files/FileUtils.h"
#include "pf/scene/Director.h"
#include "support/TestEnvironment.h"

using pf::audio::AudioEngine2;
using pf::audio::AudioState;
using pf::audio::SimpleAudio;

namespace {

// Audio files in a temporary folder that is also the first search path.
class AudioStandInTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedPaths_ = pf::FileUtils::getInstance()->getSearchPaths();
        // A one-letter file is enough: a play call needs the file to exist, not to contain audio.
        dir_.write("Music/theme.mp3", "x");
        dir_.write("Music/click.mp3", "x");
        pf::FileUtils::getInstance()->addSearchPath(dir_.path(), true);
        // end() itself is recorded, so the records are cleared after it; a leftover "end" entry
        // would upset the tests that count or inspect calls.
        SimpleAudio::end();
        SimpleAudio::clearRecordedCalls();
        AudioEngine2::end();
        AudioEngine2::clearRecordedCalls();
    }
    void TearDown() override {
        SimpleAudio::end();
        AudioEngine2::end();
        pf::FileUtils::getInstance()->setSearchPaths(savedPaths_);
    }

    // Adds no separator, so it relies on dir_.path() ending in one.
    std::string full(const std::string& relative) const { return dir_.path() + relative; }

    pf::test::TempDir dir_;

private:
    std::vector<std::string> savedPaths_;
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();

struct VolumeCase {
    float set;
    float expected;
};
// Volumes are held within 0 to 1: -1 becomes 0 and 3 becomes 1. NaN fails every ordering
// comparison, so a plain range check would let it through; it has to come out as 0.
const std::vector<VolumeCase> kVolumeCases = {
    {-1.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {3.0f, 1.0f}, {kNaN, 0.0f}};

}  // namespace

TEST_F(AudioStandInTest, MusicPlaysPausesResumesAndStops) {
    auto* audio = SimpleAudio::getInstance();
    audio->playBackgroundMusic("Music/theme.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getCurrentMusic(), "Music/theme.mp3");
    EXPECT_TRUE(audio->isMusicLooping());
    // A paused track counts as not playing but is still loaded, which is why resume can continue
    // it; stopping also clears the current name.
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->isMusicPaused());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getCurrentMusic(), "");
}

// Each interface has its own failure value: 0 for an effect, INVALID_AUDIO_ID for the second
// engine. Neither leaves a live entry behind.
TEST_F(AudioStandInTest, MissingFileStartsNothing) {
    auto* audio = SimpleAudio::getInstance();
    audio->playBackgroundMusic("Music/none.mp3");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->playEffect("Music/none.mp3"), 0u);
    EXPECT_TRUE(audio->getEffects().empty());
    EXPECT_EQ(AudioEngine2::play2d("Music/none.mp3"), AudioEngine2::INVALID_AUDIO_ID);
    EXPECT_TRUE(AudioEngine2::liveIds().empty());

    // Failed calls are recorded too, with the name as requested, an empty resolved path and found
    // set to false.
    for (const auto& calls : {SimpleAudio::recordedCalls(), AudioEngine2::recordedCalls()}) {
        for (const auto& call : calls) {
            EXPECT_FALSE(call.found) << call.call;
            EXPECT_EQ(call.fullPath, "") << call.call;
            EXPECT_EQ(call.path, "Music/none.mp3") << call.call;
        }
    }
}

TEST_F(AudioStandInTest, CallsRecordStepPathAndResolvedPath) {
    auto* director = pf::Director::getInstance();
    // The director is shared and may already have stepped in earlier tests, so steps are compared
    // with this starting value.
    const auto firstStep = director->getTotalFrames();
    SimpleAudio::getInstance()->playEffect("Music/click.mp3");
    director->step(1.0f / 60);
    // An absolute path is accepted as well and must resolve to itself.
    const int id = AudioEngine2::play2d(full("Music/theme.mp3"));

    const auto simple = SimpleAudio::recordedCalls();
    ASSERT_EQ(simple.size(), 1u);
    EXPECT_EQ(simple[0].call, "playEffect");
    EXPECT_EQ(simple[0].step, firstStep);
    EXPECT_EQ(simple[0].path, "Music/click.mp3");
    EXPECT_EQ(simple[0].fullPath, full("Music/click.mp3"));
    EXPECT_TRUE(simple[0].found);
    EXPECT_EQ(simple[0].id, 1);

    const auto second = AudioEngine2::recordedCalls();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].call, "play2d");
    EXPECT_EQ(second[0].step, firstStep + 1);
    EXPECT_EQ(second[0].fullPath, full("Music/theme.mp3"));
    EXPECT_EQ(second[0].id, id);
}

TEST_F(AudioStandInTest, SimpleAudioVolumesAreClamped) {
    auto* audio = SimpleAudio::getInstance();
    for (const VolumeCase& c : kVolumeCases) {
        audio->setBackgroundMusicVolume(c.set);
        audio->setEffectsVolume(c.set);
        EXPECT_EQ(audio->getBackgroundMusicVolume(), c.expected) << c.set;
        EXPECT_EQ(audio->getEffectsVolume(), c.expected) << c.set;
    }
}

TEST_F(AudioStandInTest, EffectsKeepIdsAndPauseFlags) {
    auto* audio = SimpleAudio::getInstance();
    const unsigned a = audio->playEffect("Music/click.mp3", true);
    const unsigned b = audio->playEffect("Music/click.mp3");
    // Numbering starts at 1 because SetUp ended the previous player; 0 is left free to mean
    // failure.
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
    audio->pauseEffect(a);
    EXPECT_TRUE(audio->getEffects().at(a).paused);
    EXPECT_FALSE(audio->getEffects().at(b).paused);
    EXPECT_TRUE(audio->getEffects().at(a).loop);
    audio->pauseAllEffects();
    EXPECT_TRUE(audio->getEffects().at(b).paused);
    // Resuming all also clears the pause set on one effect alone: a was paused on its own before
    // pauseAllEffects.
    audio->resumeAllEffects();
    EXPECT_FALSE(audio->getEffects().at(a).paused);
    audio->stopEffect(a);
    EXPECT_EQ(audio->getEffects().count(a), 0u);
    EXPECT_EQ(audio->playEffect("Music/click.mp3"), 3u) << "ids are not reused";
    audio->stopAllEffects();
    EXPECT_TRUE(audio->getEffects().empty());
}

TEST_F(AudioStandInTest, EndGivesAFreshPlayerAtFullVolume) {
    auto* audio = SimpleAudio::getInstance();
    audio->setBackgroundMusicVolume(0.2f);
    audio->setEffectsVolume(0.3f);
    audio->playBackgroundMusic("Music/theme.mp3");
    SimpleAudio::end();
    // The instance must be fetched again, as audio points to the player that was just ended.
    auto* fresh = SimpleAudio::getInstance();
    EXPECT_EQ(fresh->getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(fresh->getEffectsVolume(), 1.0f);
    EXPECT_FALSE(fresh->isBackgroundMusicPlaying());
    EXPECT_EQ(SimpleAudio::recordedCalls().back().call, "end") << "records survive the player";
}

TEST_F(AudioStandInTest, SecondEngineIdsCountUpAndAreNeverReused) {
    const int first = AudioEngine2::play2d("Music/theme.mp3");
    // The starting id is not fixed, so later ids are checked relative to this one.
    ASSERT_GE(first, 0);
    EXPECT_EQ(AudioEngine2::play2d("Music/none.mp3"), AudioEngine2::INVALID_AUDIO_ID);
    const int second = AudioEngine2::play2d("Music/click.mp3", true, 0.5f);
    EXPECT_EQ(second, first + 1) << "a failed play takes no id";
    AudioEngine2::stop(first);
    AudioEngine2::stopAll();
    // Stopping tracks does not wind the count back, even when none is left alive.
    EXPECT_EQ(AudioEngine2::play2d("Music/theme.mp3"), second + 1);
}

TEST_F(AudioStandInTest, SecondEngineStateFollowsPauseResumeAndStop) {
    const int a = AudioEngine2::play2d("Music/theme.mp3", true);
    const int b = AudioEngine2::play2d("Music/click.mp3");
    EXPECT_EQ(AudioEngine2::getState(a), AudioState::PLAYING);
    EXPECT_TRUE(AudioEngine2::isLoop(a));
    AudioEngine2::pause(a);
    EXPECT_EQ(AudioEngine2::getState(a), AudioState::PAUSED);
    EXPECT_EQ(AudioEngine2::getState(b), AudioState::PLAYING);
    AudioEngine2::pauseAll();
    EXPECT_EQ(AudioEngine2::getState(b), AudioState::PAUSED);
    AudioEngine2::resumeAll();
    EXPECT_EQ(AudioEngine2::getState(a), AudioState::PLAYING);
    EXPECT_EQ(AudioEngine2::getState(b), AudioState::PLAYING);
    AudioEngine2::stop(a);
    // ERROR is also the answer for an id that was never issued, so a stopped track cannot be told
    // apart from an unknown one.
    EXPECT_EQ(AudioEngine2::getState(a), AudioState::ERROR);
    AudioEngine2::resume(a);
    EXPECT_EQ(AudioEngine2::getState(a), AudioState::ERROR) << "a stopped id stays unknown";
    AudioEngine2::stopAll();
    EXPECT_EQ(AudioEngine2::getState(b), AudioState::ERROR);
    EXPECT_EQ(AudioEngine2::getState(12345), AudioState::ERROR);
}

TEST_F(AudioStandInTest, SecondEngineVolumeIsClampedPerTrack) {
    // The volume passed to play2d goes through the same limit as setVolume, so 7 starts at 1.
    const int id = AudioEngine2::play2d("Music/theme.mp3", false, 7.0f);
    EXPECT_EQ(AudioEngine2::getVolume(id), 1.0f);
    for (const VolumeCase& c : kVolumeCases) {
        AudioEngine2::setVolume(id, c.set);
        EXPECT_EQ(AudioEngine2::getVolume(id), c.expected) << c.set;
    }
    // An unknown id reports volume 0 instead of failing.
    EXPECT_EQ(AudioEngine2::getVolume(id + 100), 0.0f);
}

TEST_F(AudioStandInTest, FinishCallbackIsAcceptedButNeverCalled) {
    const int id = AudioEngine2::play2d("Music/click.mp3");
    int calls = 0;
    AudioEngine2::setFinishCallback(id, [&calls](int, const std::string&) { ++calls; });
    // 600 steps of 1/60 s make ten simulated seconds, after which the track is still playing.
    for (int i = 0; i < 600; ++i) pf::Director::getInstance()->step(1.0f / 60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(AudioEngine2::getState(id), AudioState::PLAYING) << "tracks have no length";
}
