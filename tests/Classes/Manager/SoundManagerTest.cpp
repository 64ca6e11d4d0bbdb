#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Manager/SoundManager.h"
#include "Model/User.h"
#include "pf/audio/AudioEngine2.h"
#include "pf/audio/SimpleAudio.h"
#include "pf/base/Clock.h"
#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"
#include "pf/files/UserDefault.h"
#include "platform/FrameFixture.h"
#include "support/TestEnvironment.h"

using pf::audio::AudioCall;
using pf::audio::AudioEngine2;
using pf::audio::AudioState;
using pf::audio::SimpleAudio;

namespace {

// Fresh audio players with empty records, sound setting on, no stored volumes, and a
// temporary folder of music searched first. Time moves only through step().
class SoundManagerTest : public pf::test::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        savedPaths_ = pf::FileUtils::getInstance()->getSearchPaths();
        dir_.write("Music/bg/lobby.mp3", "x");
        dir_.write("Music/Game/winbgm.mp3", "x");
        dir_.write("Music/Game/reel.mp3", "x");
        pf::FileUtils::getInstance()->addSearchPath(dir_.path(), true);
        User::getInstance()->setIsPlaySound(true);
        resetPlayers();
        for (const char* key : {SoundManager::kBackgroundMusicVolumeKey, SoundManager::kSoundEffectVolumeKey})
            store()->deleteValueForKey(key);
        store()->flush();
    }
    void TearDown() override {
        User::getInstance()->setIsPlaySound(true);
        resetPlayers();
        pf::FileUtils::getInstance()->setSearchPaths(savedPaths_);
        FrameFixture::TearDown();
    }

    static void resetPlayers() {
        SimpleAudio::end();
        SimpleAudio::clearRecordedCalls();
        AudioEngine2::end();
        AudioEngine2::clearRecordedCalls();
    }
    static SoundManager* sound() { return SoundManager::getInstance(); }
    static pf::UserDefault* store() { return pf::UserDefault::getInstance(); }
    // Recorded calls of the simple player named `call`, in order.
    static std::vector<AudioCall> calls(const std::string& call) {
        std::vector<AudioCall> out;
        for (const AudioCall& each : SimpleAudio::recordedCalls())
            if (each.call == call) out.push_back(each);
        return out;
    }
    // The frames of every playEffect of `path`.
    static std::vector<std::uint64_t> effectFrames(const std::string& path) {
        std::vector<std::uint64_t> frames;
        for (const AudioCall& each : calls("playEffect"))
            if (each.path == path) frames.push_back(each.step);
        return frames;
    }
    std::string full(const std::string& relative) const { return dir_.path() + relative; }
    // An effect name no earlier test (or repetition) has played: the manager keeps its
    // last-play times for the whole process.
    static std::string freshName(const std::string& stem) {
        static int serial = 0;
        return "Music/Throttle/" + stem + "-" + std::to_string(++serial) + ".mp3";
    }

    pf::test::TempDir dir_;

private:
    std::vector<std::string> savedPaths_;
};

TEST_F(SoundManagerTest, ButtonTypesPlayTheirPackagedFilesAndOthersNothing) {
    struct Case {
        SoundManager::ButtonMusicType type;
        const char* file;
    };
    const Case cases[] = {{0, "Music/Common/ButtonPressed.mp3"},
                          {1, "Music/Common/ShopButtonPressed.mp3"},
                          {2, "Music/Lucky/LuckySpin.mp3"}};
    for (const Case& c : cases) {
        SimpleAudio::clearRecordedCalls();
        sound()->playButtonPressed(c.type);
        const std::vector<AudioCall> played = calls("playEffect");
        ASSERT_EQ(played.size(), 1u) << c.type;
        EXPECT_EQ(played[0].path, c.file);
        EXPECT_TRUE(played[0].found) << "the packaged placeholder resolves: " << c.file;
    }
    SimpleAudio::clearRecordedCalls();
    for (SoundManager::ButtonMusicType other : {-1, 3, 100}) sound()->playButtonPressed(other);
    EXPECT_TRUE(SimpleAudio::recordedCalls().empty());
}

TEST_F(SoundManagerTest, SoundOffPlaysNoEffectAndRecordsNoTimeThenOnPlaysAtOnce) {
    const std::string name = freshName("off");
    User::getInstance()->setIsPlaySound(false);
    sound()->playSoundeffect(name);
    sound()->playSoundeffect(name, 0.0f);
    sound()->playButtonPressed(0);
    EXPECT_TRUE(calls("playEffect").empty());

    User::getInstance()->setIsPlaySound(true);
    sound()->playSoundeffect(name, 2.0f);
    EXPECT_EQ(effectFrames(name), (std::vector<std::uint64_t>{frame()}));
}

TEST_F(SoundManagerTest, EffectPlaysOnceWithoutLoopAtFullGain) {
    sound()->playSoundeffect("Music/Game/reel.mp3");
    const auto& effects = SimpleAudio::getInstance()->getEffects();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects.begin()->second.path, "Music/Game/reel.mp3");
    EXPECT_FALSE(effects.begin()->second.loop);
}

// Frames of 1/60 s: 24 frames are 400 ms, 36 frames 600 ms of driven time.
TEST_F(SoundManagerTest, ThrottlePlaysOnlyWhenMoreThanTheGapHasPassed) {
    struct Case {
        int framesApart;
        std::size_t plays;
    };
    const Case cases[] = {{24, 1}, {36, 2}, {30, 1}};  // exactly 500 ms is not more
    for (const Case& c : cases) {
        const std::string name = freshName("gap");
        const std::uint64_t first = frame();
        sound()->playSoundeffect(name, 0.5f);
        step(c.framesApart);
        sound()->playSoundeffect(name, 0.5f);
        std::vector<std::uint64_t> expected{first};
        if (c.plays == 2) expected.push_back(first + static_cast<std::uint64_t>(c.framesApart));
        EXPECT_EQ(effectFrames(name), expected) << c.framesApart;
    }
}

TEST_F(SoundManagerTest, ThrottleBoundaryIsStrictInWholeMilliseconds) {
    const std::string name = freshName("edge");
    sound()->playSoundeffect(name, 0.5f);
    pf::VirtualClock::advance(0.5);
    sound()->playSoundeffect(name, 0.5f);
    EXPECT_EQ(effectFrames(name).size(), 1u) << "500 ms is not more than 500 ms";
    pf::VirtualClock::advance(0.001);
    sound()->playSoundeffect(name, 0.5f);
    EXPECT_EQ(effectFrames(name).size(), 2u) << "501 ms is";
}

TEST_F(SoundManagerTest, ThrottleKeyIsTheNameAsPassedAndOnlyRealPlaysRestartIt) {
    const std::string name = freshName("key");
    sound()->playSoundeffect(name, 1.0f);
    sound()->playSoundeffect("./" + name, 1.0f);  // another key: plays
    EXPECT_EQ(effectFrames(name).size(), 1u);
    EXPECT_EQ(effectFrames("./" + name).size(), 1u);

    step(40);  // 667 ms: throttled, and the refused call does not move the last-play time
    sound()->playSoundeffect(name, 1.0f);
    step(21);  // 1017 ms after the first play
    sound()->playSoundeffect(name, 1.0f);
    EXPECT_EQ(effectFrames(name).size(), 2u);
    EXPECT_EQ(effectFrames(name).back(), frame());
}

TEST_F(SoundManagerTest, VolumesAreSavedFlushedAndRestoredAfterARestart) {
    sound()->setMusic(0.25f);
    sound()->setSoundeffect(0.75f);
    sound()->saveBackgroundAndEffectMusicVolume();
    store()->resetForRestart();  // only flushed values survive
    sound()->setMusic(1.0f);
    sound()->setSoundeffect(1.0f);

    sound()->restoreBackgroundAndEffectMusicVolume();
    EXPECT_FLOAT_EQ(sound()->getMusic(), 0.25f);
    EXPECT_FLOAT_EQ(sound()->getSoundeffect(), 0.75f);
    EXPECT_FLOAT_EQ(store()->getFloatForKey(SoundManager::kBackgroundMusicVolumeKey, -1.0f), 0.25f);
    EXPECT_FLOAT_EQ(store()->getFloatForKey(SoundManager::kSoundEffectVolumeKey, -1.0f), 0.75f);
}

TEST_F(SoundManagerTest, RestoreWithoutStoredVolumesGivesFullVolume) {
    sound()->setMusic(0.1f);
    sound()->setSoundeffect(0.2f);
    sound()->restoreBackgroundAndEffectMusicVolume();
    EXPECT_FLOAT_EQ(sound()->getMusic(), 1.0f);
    EXPECT_FLOAT_EQ(sound()->getSoundeffect(), 1.0f);
}

TEST_F(SoundManagerTest, SilenceSetsZeroAndUnsilenceSetsHalfNotTheStoredVolumes) {
    sound()->saveBackgroundAndEffectMusicVolume();  // stores 1.0 and 1.0
    sound()->setSilence(true);
    EXPECT_FLOAT_EQ(sound()->getMusic(), 0.0f);
    EXPECT_FLOAT_EQ(sound()->getSoundeffect(), 0.0f);
    sound()->setSilence(false);
    EXPECT_FLOAT_EQ(sound()->getMusic(), 0.5f);
    EXPECT_FLOAT_EQ(sound()->getSoundeffect(), 0.5f);
}

TEST_F(SoundManagerTest, ReleasingThePlayerRebuildsItWithTheStoredVolumes) {
    sound()->setMusic(0.3f);
    sound()->setSoundeffect(0.6f);
    sound()->saveBackgroundAndEffectMusicVolume();
    sound()->playBackground("Music/bg/lobby.mp3", true);
    sound()->setSilence(true);

    sound()->releaseSimpleAudioEngine();
    EXPECT_EQ(SimpleAudio::getInstance()->getCurrentMusic(), "") << "a fresh player";
    EXPECT_FLOAT_EQ(sound()->getMusic(), 0.3f);
    EXPECT_FLOAT_EQ(sound()->getSoundeffect(), 0.6f);
}

TEST_F(SoundManagerTest, BackgroundPlaysTheResolvedFileAndRemembersEveryName) {
    sound()->playBackground("Music/bg/lobby.mp3", true);
    EXPECT_EQ(SimpleAudio::getInstance()->getCurrentMusic(), full("Music/bg/lobby.mp3"));
    EXPECT_TRUE(SimpleAudio::getInstance()->isMusicLooping());
    EXPECT_EQ(sound()->getCurrentPlayingBackgroundName(), "Music/bg/lobby.mp3");

    sound()->playBackground("Music/bg/missing.mp3", false);
    EXPECT_EQ(sound()->getCurrentPlayingBackgroundName(), "Music/bg/missing.mp3");
    EXPECT_EQ(calls("playBackgroundMusic").size(), 1u) << "a missing file starts nothing";

    sound()->stopBackgroundMusic();
    EXPECT_EQ(sound()->getCurrentPlayingBackgroundName(), "");
    EXPECT_FALSE(SimpleAudio::getInstance()->isBackgroundMusicPlaying());
}

TEST_F(SoundManagerTest, BackgroundStartsEvenWithSoundOff) {
    User::getInstance()->setIsPlaySound(false);
    sound()->playBackground("Music/bg/lobby.mp3", false);
    EXPECT_TRUE(SimpleAudio::getInstance()->isBackgroundMusicPlaying());
}

TEST_F(SoundManagerTest, PreloadChoosesMusicForNamesWithBgAnywhere) {
    struct Case {
        const char* name;
        const char* call;
    };
    const Case cases[] = {{"Music/bg/lobby.mp3", "preloadBackgroundMusic"},
                          {"Music/Game/winbgm.mp3", "preloadBackgroundMusic"},
                          {"Music/Game/reel.mp3", "preloadEffect"},
                          {"Music/Common/ButtonPressed.mp3", "preloadEffect"}};
    for (const Case& c : cases) {
        SimpleAudio::clearRecordedCalls();
        sound()->preloadMusic(c.name);
        const std::vector<AudioCall> recorded = SimpleAudio::recordedCalls();
        ASSERT_EQ(recorded.size(), 1u) << c.name;
        EXPECT_EQ(recorded[0].call, c.call) << c.name;
        EXPECT_TRUE(recorded[0].found) << c.name << ": preloaded by full path";
    }
}

TEST_F(SoundManagerTest, PreloadOfAMissingFileIsLoggedAndSkipped) {
    sound()->preloadMusic("Music/none.mp3");
    EXPECT_TRUE(SimpleAudio::recordedCalls().empty());
    EXPECT_TRUE(pf::LogRecorder::contains("Music/none.mp3"));
}

TEST_F(SoundManagerTest, UnloadLeavesMusicAloneAndUnloadsEffects) {
    sound()->unloadMusic("Music/bg/lobby.mp3");
    EXPECT_TRUE(SimpleAudio::recordedCalls().empty());
    sound()->unloadMusic("Music/Game/reel.mp3");
    const std::vector<AudioCall> unloaded = calls("unloadEffect");
    ASSERT_EQ(unloaded.size(), 1u);
    EXPECT_EQ(unloaded[0].fullPath, full("Music/Game/reel.mp3"));
}

TEST_F(SoundManagerTest, StopAllEffectStopsEveryPlayingEffect) {
    sound()->playSoundeffect("Music/Game/reel.mp3");
    sound()->playButtonPressed(0);
    ASSERT_EQ(SimpleAudio::getInstance()->getEffects().size(), 2u);
    sound()->stopAllEffect();
    EXPECT_TRUE(SimpleAudio::getInstance()->getEffects().empty());
}

TEST_F(SoundManagerTest, SpecialMusicIsControlledByIdAndKeptWithoutDuplicates) {
    const std::size_t before = sound()->getSpecialMusicIds().size();
    const int id = sound()->playSpecialMusic("Music/Game/reel.mp3", true, 0.8f);
    ASSERT_NE(id, AudioEngine2::INVALID_AUDIO_ID);
    EXPECT_FLOAT_EQ(sound()->getSpecialMusicVolume(id), 0.8f);
    sound()->pauseSpecialMusic(id);
    EXPECT_EQ(AudioEngine2::getState(id), AudioState::PAUSED);
    sound()->resumeSpecialMusic(id);
    EXPECT_EQ(AudioEngine2::getState(id), AudioState::PLAYING);
    sound()->setSpecialMusicVolume(id, 0.4f);
    EXPECT_FLOAT_EQ(sound()->getSpecialMusicVolume(id), 0.4f);

    // A missing file answers the invalid id each time; it is kept once.
    sound()->playSpecialMusic("Music/none.mp3", false, 1.0f);
    sound()->playSpecialMusic("Music/none.mp3", false, 1.0f);
    std::size_t invalid = 0;
    for (int kept : sound()->getSpecialMusicIds()) invalid += kept == AudioEngine2::INVALID_AUDIO_ID;
    EXPECT_EQ(invalid, 1u);
    EXPECT_GE(sound()->getSpecialMusicIds().size(), before + 1);

    sound()->stopSpecialMusic(id);
    EXPECT_EQ(AudioEngine2::getState(id), AudioState::ERROR);
    const std::vector<int>& kept = sound()->getSpecialMusicIds();
    EXPECT_EQ(std::count(kept.begin(), kept.end(), id), 1) << "a stopped id stays in the list";
}

TEST_F(SoundManagerTest, StopAllSpecialMusicSilencesKeptTracksThatGoOnPlaying) {
    const int first = sound()->playSpecialMusic("Music/Game/reel.mp3", true, 1.0f);
    const int second = sound()->playSpecialMusic("Music/bg/lobby.mp3", false, 0.7f);
    sound()->stopAllSpecialMusic();
    for (int id : {first, second}) {
        EXPECT_FLOAT_EQ(sound()->getSpecialMusicVolume(id), 0.0f) << id;
        EXPECT_EQ(AudioEngine2::getState(id), AudioState::PLAYING) << id;
    }
    const int later = sound()->playSpecialMusic("Music/Game/reel.mp3", false, 0.9f);
    EXPECT_FLOAT_EQ(sound()->getSpecialMusicVolume(later), 0.9f) << "later tracks play at their volume";
}

TEST_F(SoundManagerTest, RemoveAllSpecialMusicStopsTracksAndKeepsTheIds) {
    const int id = sound()->playSpecialMusic("Music/Game/reel.mp3", true, 1.0f);
    sound()->removeAllSpecialMusic();
    EXPECT_TRUE(AudioEngine2::liveIds().empty());
    const std::vector<int>& kept = sound()->getSpecialMusicIds();
    EXPECT_NE(std::find(kept.begin(), kept.end(), id), kept.end());
}

TEST_F(SoundManagerTest, VibrateOnlyLogsAnAssertion) {
    sound()->vibrate();
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed"));
    EXPECT_TRUE(SimpleAudio::recordedCalls().empty());
    EXPECT_TRUE(AudioEngine2::recordedCalls().empty());
}

}  // namespace
