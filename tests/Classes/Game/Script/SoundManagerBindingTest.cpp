/*
 * Runs short scripts against the sound manager bound as qz.SoundManager and checks the outcome
 * twice: by asserts inside the script, and in C++ by the calls that the simple player records. The
 * fixture puts the shared manager in the script global `sound`, which the tests' scripts then use.
 * A script that runs through makes run() return 0, so a failed assert in it shows up as another
 * result. The manager, the user's sound setting, the stored volumes and the recorded calls outlive
 * a single test, so the fixture resets them around each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Game/Script/QzBindingFixture.h"
#include "Manager/SoundManager.h"
#include "Model/User.h"
#include "pf/audio/AudioCall.h"
#include "pf/audio/SimpleAudio.h"
#include "pf/base/Log.h"
#include "pf/files/UserDefault.h"
#include "support/TestEnvironment.h"

using pf::audio::AudioCall;
using pf::audio::SimpleAudio;

namespace {

// Sound setting on, a fresh simple player with no recorded calls, no stored volumes.
class SoundManagerBindingTest : public QzBindingFixture {
protected:
    void SetUp() override {
        QzBindingFixture::SetUp();
        User::getInstance()->setIsPlaySound(true);
        resetPlayer();
        // Volumes that an earlier test saved would otherwise still be stored and could be restored
        // here.
        for (const char* key : {SoundManager::kBackgroundMusicVolumeKey, SoundManager::kSoundEffectVolumeKey})
            pf::UserDefault::getInstance()->deleteValueForKey(key);
        // A global survives from one run() to the next, so later scripts reach the manager without
        // fetching it again. A failure here skips the test body.
        ASSERT_EQ(run("sound = qz.SoundManager:getInstance()"), 0);
    }
    void TearDown() override {
        User::getInstance()->setIsPlaySound(true);
        // Stopping also empties the manager's current music name, so a name set by one test does
        // not reach the next. It comes before resetPlayer() so that the recorded stop call is
        // wiped as well.
        SoundManager::getInstance()->stopBackgroundMusic();
        resetPlayer();
        // Done before the base teardown, while the fixture can still run scripts.
        run("sound = nil");
        QzBindingFixture::TearDown();
    }
    static void resetPlayer() {
        // The records are cleared last, so anything recorded while the player ends goes too.
        SimpleAudio::end();
        SimpleAudio::clearRecordedCalls();
    }
    // The paths of the simple player's recorded calls named `call`, in order, after the
    // packaged resources' folder when they are under it.
    static std::vector<std::string> paths(const std::string& call) {
        // The folder is joined without a separator, so sourceDir() has to end with one. A path
        // shorter than this prefix compares unequal and is returned whole, while one below it
        // loses the prefix, leaving for example "Music/Common/ButtonPressed.mp3".
        const std::string packaged = pf::test::sourceDir() + "res/res/";
        std::vector<std::string> out;
        for (const AudioCall& each : SimpleAudio::recordedCalls()) {
            if (each.call != call) continue;
            const bool under = each.path.compare(0, packaged.size(), packaged) == 0;
            out.push_back(under ? each.path.substr(packaged.size()) : each.path);
        }
        return out;
    }
    // An effect name no earlier test has played (the manager keeps last-play times).
    static std::string freshName() {
        // Counts for the whole process, not per test, so no two calls return the same name; the
        // first is effect-1.mp3.
        static int serial = 0;
        return "Music/Script/effect-" + std::to_string(++serial) + ".mp3";
    }
};

TEST_F(SoundManagerBindingTest, GetInstanceIsTheProcessManagerAndNewIsAnotherOne) {
    // The last two lines show that the managers hold separate state: a name set on `own` must not
    // be readable through `sound`.
    EXPECT_EQ(run("assert(sound == qz.SoundManager:getInstance())\n"
                  "assert(getmetatable(sound) == qz.SoundManager)\n"
                  "local own = qz.SoundManager:new()\n"
                  "assert(own ~= sound and getmetatable(own) == qz.SoundManager)\n"
                  "own:setCurrentPlayingBackgroundName('own')\n"
                  "assert(sound:getCurrentPlayingBackgroundName() ~= 'own')"),
              0);
    // The streamed text is evaluated only when the expectation fails, so errors_[0] is not read
    // while the list is empty.
    EXPECT_TRUE(errors_.empty()) << errors_[0];
}

TEST_F(SoundManagerBindingTest, ButtonPressedPlaysTheCommonButtonSoundOnlyWithSoundOn) {
    ASSERT_EQ(run("sound:playButtonPressed()"), 0);
    EXPECT_EQ(paths("playEffect"), std::vector<std::string>{"Music/Common/ButtonPressed.mp3"});
    // The records are not cleared between the calls, so a count that stays at 1 shows that the
    // muted call played nothing.
    User::getInstance()->setIsPlaySound(false);
    ASSERT_EQ(run("sound:playButtonPressed()"), 0);
    EXPECT_EQ(paths("playEffect").size(), 1u);
    // The receiver before the colon is not counted as an argument, so passing 1 is reported as one
    // argument where none is expected.
    EXPECT_EQ(errorOf("sound:playButtonPressed(1)"),
              "[string \"test\"]:1: SoundManager:playButtonPressed has wrong number of arguments: 1, was "
              "expecting 0 \n");
    EXPECT_EQ(paths("playEffect").size(), 1u);
}

// Steps of 1/60 s: a call every 30 steps (0.5 s) for 4.5 s.
TEST_F(SoundManagerBindingTest, EffectWithSecondsPlaysOncePerGapAndWithoutAlways) {
    const std::string throttled = freshName();
    const std::string always = freshName();
    // Both calls sit in one script, so they happen in the same step and differ only in the seconds
    // argument.
    const std::string calls =
        "sound:playSoundeffect('" + throttled + "', 2)\nsound:playSoundeffect('" + always + "')";
    std::vector<std::uint64_t> throttledFrames;
    std::size_t alwaysPlays = 0;
    // The calls fall on steps 0, 30, ... 270. At step 120 exactly 2 s have passed since the first
    // play, which is not yet enough, so the second play comes at step 150. The last call, at step
    // 270, is again exactly 2 s later and is refused.
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(run(calls), 0);
        for (const AudioCall& each : SimpleAudio::recordedCalls()) {
            if (each.call != "playEffect") continue;
            if (each.path == throttled) throttledFrames.push_back(each.step);
            if (each.path == always) ++alwaysPlays;
        }
        // Cleared after each pass, or the next pass would count the same plays again.
        SimpleAudio::clearRecordedCalls();
        step(30);
    }
    // Played at 0 s, refused up to 2 s (not more than 2 s), played at 2.5 s, refused to 4.5 s.
    EXPECT_EQ(throttledFrames, (std::vector<std::uint64_t>{0, 150}));
    EXPECT_EQ(alwaysPlays, 10u);
}

TEST_F(SoundManagerBindingTest, MusicAndVolumesFromAScript) {
    // Silence sets both volumes to 0 but leaves the saved pair alone, so restoring brings back
    // 0.25 and 0.75. The later volume of 1 is never saved, which is why 0.25 returns after the
    // release. Both fractions are exact in binary, so comparing with == is reliable.
    EXPECT_EQ(run("sound:playBackground('Music/Home/CheckSceneBGM.mp3', true)\n"
                  "assert(sound:getCurrentPlayingBackgroundName() == 'Music/Home/CheckSceneBGM.mp3')\n"
                  "sound:setCurrentPlayingBackgroundName('renamed')\n"
                  "assert(sound:getCurrentPlayingBackgroundName() == 'renamed')\n"
                  "sound:stopBackgroundMusic()\n"
                  "assert(sound:getCurrentPlayingBackgroundName() == '')\n"
                  "sound:setMusic(0.25) sound:setSoundeffect(0.75)\n"
                  "assert(sound:getMusic() == 0.25 and sound:getSoundeffect() == 0.75)\n"
                  "sound:saveBackgroundAndEffectMusicVolume()\n"
                  "sound:setSilence(true)\n"
                  "assert(sound:getMusic() == 0 and sound:getSoundeffect() == 0)\n"
                  "sound:restoreBackgroundAndEffectMusicVolume()\n"
                  "assert(sound:getMusic() == 0.25 and sound:getSoundeffect() == 0.75)\n"
                  "sound:setMusic(1)\n"
                  "sound:releaseSimpleAudioEngine()\n"
                  "assert(sound:getMusic() == 0.25)"),
              0);
    EXPECT_TRUE(errors_.empty()) << errors_[0];
    // Renaming changes only the name the manager reports: the player still has one play, under the
    // real path.
    EXPECT_EQ(paths("playBackgroundMusic"), std::vector<std::string>{"Music/Home/CheckSceneBGM.mp3"});
    EXPECT_EQ(paths("stopBackgroundMusic").size(), 1u);
}

TEST_F(SoundManagerBindingTest, EffectHousekeepingFromAScript) {
    ASSERT_EQ(run("sound:preloadMusic('Music/Common/ButtonPressed.mp3')\n"
                  "sound:playSoundeffect('Music/Common/ButtonPressed.mp3')\n"
                  "sound:stopAllEffect()\n"
                  "sound:unloadMusic('Music/Common/ButtonPressed.mp3')\n"
                  "sound:vibrate()"),
              0);
    EXPECT_EQ(paths("preloadEffect"), std::vector<std::string>{"Music/Common/ButtonPressed.mp3"});
    EXPECT_EQ(paths("stopAllEffects").size(), 1u);
    EXPECT_EQ(paths("unloadEffect"), std::vector<std::string>{"Music/Common/ButtonPressed.mp3"});
    // The effect was both preloaded and played, yet one unload must leave no entry behind.
    EXPECT_TRUE(SimpleAudio::getInstance()->getEffects().empty());
    // Here vibrating only logs a message, and the script carries on without an error.
    EXPECT_TRUE(pf::LogRecorder::contains("vibrate is not supported"));
}

}  // namespace
