/*
 * Launches the application against a temporary resource tree and a temporary writable directory,
 * then checks what the launch leaves behind: directories, search paths, view settings, crash
 * reporter calls, the Lua state and the pending login scene. Set-up saves the shared engine
 * configuration and points it at the temporary directories, and tear-down puts it back. A test
 * writes a start script first and then calls run(); the login scene becomes the running one only
 * at the next director step. A start script that is absent or fails makes the launch return false.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Scene/GameUIGlobal.h"
#include "Game/Scene/LoginScene.h"
#include "GameApplication.h"
#include "Utils/Language.h"
#include "pf/audio/AudioEngine2.h"
#include "pf/audio/SimpleAudio.h"
#include "pf/base/Config.h"
#include "pf/base/Log.h"
#include "pf/crash/CrashReportStandIn.h"
#include "pf/files/FileUtils.h"
#include "pf/lua/LuaEngine.h"
#include "pf/scene/AppGlue.h"
#include "pf/scene/Director.h"
#include "pf/scene/GLView.h"
#include "pf/scene/Scene.h"
#include "support/TestEnvironment.h"

namespace {

// A launch against resources and a writable directory of the test's own.
class GameApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Language::sharedLanguage();  // loaded once per process: from the packaged table, not the fixture
        savedRoot_ = pf::config().resourceRoot;
        savedWritable_ = pf::config().writablePath;
        savedPaths_ = pf::FileUtils::getInstance()->getSearchPaths();
        pf::config().resourceRoot = resources_.path();
        pf::config().writablePath = writable_.path();
        // The director is shared by the whole process, so what an earlier test left in it is
        // dropped before the launch.
        pf::Director::getInstance()->resetForTests();
        // The launch begins with this single path; afterwards the list holds six, with this one
        // still first.
        pf::FileUtils::getInstance()->setSearchPaths({resources_.path()});
        pf::CrashReportStandIn::clear();
        pf::LogRecorder::clear();
    }
    void TearDown() override {
        // The login scene's request in flight is delivered and freed before the reset drops it.
        for (int i = 0; i < 2; ++i) pf::Director::getInstance()->step(1.0f / 60);
        pf::Director::getInstance()->resetForTests();
        pf::config().resourceRoot = savedRoot_;
        pf::config().writablePath = savedWritable_;
        pf::FileUtils::getInstance()->setSearchPaths(savedPaths_);
    }

    // A start script, and the login scene's layout that launching shows.
    void writeStartScript(const std::string& code) {
        resources_.write("src/main.lua", code);
        // The resource root now points at the temporary directory, so the layout has to be copied
        // there from the source tree for the login scene to find it.
        resources_.write("res/LoginScene.csb", pf::FileUtils::getInstance()->getStringFromFile(
                                                   pf::test::sourceDir() + "res/res/LoginScene.csb"));
    }

    // Both directories are declared before app_ and so are destroyed after it, which keeps them in
    // being for as long as the application object lives.
    pf::test::TempDir resources_;
    pf::test::TempDir writable_;
    GameApplication app_;

private:
    std::string savedRoot_;
    std::string savedWritable_;
    std::vector<std::string> savedPaths_;
};

TEST_F(GameApplicationTest, LaunchCreatesDownloadDirectoriesAndSearchPathsInOrder) {
    writeStartScript("pf.log('started')");
    ASSERT_TRUE(app_.run());

    const std::string w = writable_.path();
    for (const char* dir :
         {"Download", "Download/SceneIcon", "Download/ShareIcon", "Download/GameRes", "Download/ImageCache"})
        EXPECT_TRUE(pf::FileUtils::getInstance()->isDirectoryExist(w + dir)) << dir;

    const std::string r = resources_.path();
    // Order and spelling both count, because the lists are compared string by string. The writable
    // path already ends in a slash, so for a path of "/tmp/x/" the last entry is
    // "/tmp/x//Download/GameRes/".
    const std::vector<std::string> expected = {
        r, r + "res/", r + "src/", r + "GameRes/", w + "Download/", w + "/Download/GameRes/"};
    EXPECT_EQ(pf::FileUtils::getInstance()->getSearchPaths(), expected);
}

TEST_F(GameApplicationTest, SecondLaunchFindsTheDirectoriesAndKeepsTheirContent) {
    writeStartScript("");
    // Written before the launch, so Download/SceneIcon already exists when run() sets up its
    // directories; the file must survive that.
    writable_.write("Download/SceneIcon/icon1.png", "x");
    ASSERT_TRUE(app_.run());
    EXPECT_TRUE(pf::FileUtils::getInstance()->isFileExist(writable_.path() + "Download/SceneIcon/icon1.png"));
}

TEST_F(GameApplicationTest, LaunchSetsUpViewFrameRateAndScriptThenShowsTheLoginScene) {
    writeStartScript("pf.log('main ran')");
    ASSERT_TRUE(app_.run());

    auto* director = pf::Director::getInstance();
    ASSERT_NE(director->getOpenGLView(), nullptr);
    EXPECT_EQ(director->getOpenGLView()->getTitle(), "Brannoch");
    EXPECT_EQ(director->getOpenGLView()->getDesignResolutionSize(), pf::Size(1136, 640));
    EXPECT_EQ(director->getOpenGLView()->getResolutionPolicy(), pf::ResolutionPolicy::FIXED_WIDTH);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_TRUE(pf::LogRecorder::contains("*****------------**********-----------***********"));
    EXPECT_TRUE(pf::LogRecorder::contains("main ran"));

    // The login scene is pending and takes over at the next step.
    EXPECT_EQ(director->getRunningScene(), nullptr);
    director->step(1.0f / 60);
    ASSERT_NE(director->getRunningScene(), nullptr);
    EXPECT_NE(dynamic_cast<LoginScene*>(director->getRunningScene()), nullptr);
    EXPECT_EQ(director->getRunningScene()->getTag(), LoginScene::kTag);
    EXPECT_EQ(GameUIGlobal::getInstance()->getGameScene(), nullptr);
}

TEST_F(GameApplicationTest, ContextAttributesAreRgba8888Depth24Stencil8) {
    // Called without run(): the attributes are read through a static function of GLView, so no
    // view has to exist.
    app_.initGLContextAttrs();
    const pf::GLContextAttrs attrs = pf::GLView::getGLContextAttrs();
    EXPECT_EQ(attrs.red, 8);
    EXPECT_EQ(attrs.green, 8);
    EXPECT_EQ(attrs.blue, 8);
    EXPECT_EQ(attrs.alpha, 8);
    EXPECT_EQ(attrs.depth, 24);
    EXPECT_EQ(attrs.stencil, 8);
}

TEST_F(GameApplicationTest, CrashReporterIsSetUpWithChannelVersionAndAppIdInOrder) {
    writeStartScript("");
    ASSERT_TRUE(app_.run());
    std::vector<std::string> kinds;
    for (const auto& record : pf::CrashReportStandIn::records()) kinds.push_back(record.kind);
    // Further records may follow the first four, so only a minimum is asked for; it also guards
    // the indexing below.
    ASSERT_GE(kinds.size(), 4u);
    EXPECT_EQ(kinds[0], "setAppChannel");
    EXPECT_EQ(kinds[1], "setAppVersion");
    EXPECT_EQ(kinds[2], "initCrashReport");
    EXPECT_EQ(kinds[3], "registerLuaExceptionHandler");
    const auto records = pf::CrashReportStandIn::records();
    // Arguments are recorded as text, which is why the flag in record 2 is compared with "false".
    // The version in record 1 is not compared, only that it was set at that place.
    EXPECT_EQ(records[0].args, std::vector<std::string>{"28"});
    EXPECT_EQ(records[2].args, (std::vector<std::string>{"4f27a0c5d8", "false"}));
}

TEST_F(GameApplicationTest, LuaErrorsAfterLaunchReachTheCrashReporter) {
    writeStartScript("function fail() error('boom') end");
    ASSERT_TRUE(app_.run());
    // The launch only defined fail() and reported its own set-up calls. Clearing those leaves the
    // error raised below as the single record.
    pf::CrashReportStandIn::clear();
    writeStartScript("fail()");
    pf::FileUtils::getInstance()->clearFullPathCache();
    EXPECT_EQ(pf::lua::LuaEngine::getInstance()->executeString("fail()"), 3);
    const auto records = pf::CrashReportStandIn::records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, "lua");
}

TEST_F(GameApplicationTest, StartScriptRunsInTheFullStateWithTheBindingsRegistered) {
    // The checks run inside Lua. A failed assert raises an error, which makes run() return false,
    // and the closing log line is reached only when every assert held. The loadstring of a
    // string.dump result also shows that precompiled chunks can be loaded.
    writeStartScript(
        "assert(io.open and os.execute and os.date and package.loaded and debug.traceback and loadfile and "
        "dofile)\n"
        "assert(getfenv(1) == _G and loadstring(string.dump(function() return 1 end))() == 1)\n"
        "assert(qz.SoundManager:getInstance() and qz.GameUIGlobal:getInstance():getGameSceneID() == -1)\n"
        "assert(qz.SwallowTouchEventLayer and qz.BonusRequestManager:getInstance())\n"
        "pf.log('full state')");
    ASSERT_TRUE(app_.run());
    EXPECT_TRUE(pf::LogRecorder::contains("full state"));
}

TEST_F(GameApplicationTest, ThePackagedStartScriptReachesTheBindings) {
    writeStartScript(
        pf::FileUtils::getInstance()->getStringFromFile(pf::test::sourceDir() + "res/src/main.lua"));
    pf::CrashReportStandIn::clear();
    ASSERT_TRUE(app_.run());
    // The volume itself is left open: the two checks cover the text before it and the text at the
    // end of the line.
    EXPECT_TRUE(pf::LogRecorder::contains("main.lua: started (music volume "));
    EXPECT_TRUE(pf::LogRecorder::contains("outside a machine: true)"));
    // A Lua error would show up as a record of kind "lua", as in the test of errors after launch.
    for (const auto& record : pf::CrashReportStandIn::records()) EXPECT_NE(record.kind, "lua");
}

struct FailingScriptCase {
    // Becomes the last part of the generated test name, so it must be unique and hold only letters
    // and digits.
    const char* name;
    const char* script;  // null: no start script at all
};

class GameApplicationFailingScriptTest : public GameApplicationTest,
                                         public ::testing::WithParamInterface<FailingScriptCase> {};

TEST_P(GameApplicationFailingScriptTest, LaunchReturnsFalseWithNoScene) {
    // With a null script nothing is written at all, so the login layout is absent along with the
    // script.
    if (GetParam().script) writeStartScript(GetParam().script);
    EXPECT_FALSE(app_.run());
    auto* director = pf::Director::getInstance();
    EXPECT_EQ(director->getNextScene(), nullptr);
    // A pending scene would take over at this step, as it does after a good launch; here there is
    // none to take over.
    director->step(1.0f / 60);
    EXPECT_EQ(director->getRunningScene(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(StartScript, GameApplicationFailingScriptTest,
                         ::testing::Values(FailingScriptCase{"Missing", nullptr},
                                           FailingScriptCase{"SyntaxError", "this is not lua"},
                                           FailingScriptCase{"RuntimeError", "error('stop')"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameApplicationTest, BackgroundAndForegroundPauseAndResumeFrameLoopAndAudio) {
    writeStartScript("");
    resources_.write("music.mp3", "m");
    resources_.write("effect.mp3", "e");
    ASSERT_TRUE(app_.run());
    auto* audio = pf::audio::SimpleAudio::getInstance();
    audio->playBackgroundMusic("music.mp3", true);
    const unsigned effect = audio->playEffect("effect.mp3");
    // The same file is also played through the second audio engine, because pause and resume have
    // to reach both engines.
    const int second = pf::audio::AudioEngine2::play2d("music.mp3");
    auto* director = pf::Director::getInstance();

    // The second round shows that a resume leaves everything in a state that can be paused and
    // resumed again.
    for (int round = 0; round < 2; ++round) {
        pf::AppGlue::onPause();
        EXPECT_FALSE(director->isAnimating());
        const auto frames = director->getTotalFrames();
        // The loop is driven by hand while paused, and the frame count must not move.
        director->mainLoop();
        EXPECT_EQ(director->getTotalFrames(), frames) << "the frame loop stops in the background";
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
        EXPECT_TRUE(audio->getEffects().at(effect).paused);
        EXPECT_EQ(pf::audio::AudioEngine2::getState(second), pf::audio::AudioState::PAUSED);

        pf::AppGlue::onResume();
        EXPECT_TRUE(director->isAnimating());
        director->mainLoop();
        // One call gives exactly one frame, so the frame skipped while paused is not made up for.
        EXPECT_EQ(director->getTotalFrames(), frames + 1);
        EXPECT_TRUE(audio->isBackgroundMusicPlaying());
        EXPECT_FALSE(audio->getEffects().at(effect).paused);
        EXPECT_EQ(pf::audio::AudioEngine2::getState(second), pf::audio::AudioState::PLAYING);
    }
    // The audio engines are shared by the process, so sounds left playing would carry over into
    // later tests.
    pf::audio::AudioEngine2::stopAll();
    audio->stopBackgroundMusic();
    audio->stopAllEffects();
}

// Has no fixture and reads the shared instance as it stands, so it depends on earlier tests having
// left no game scene set.
TEST(GameUIGlobalTest, NoGameSceneOutsideAMachine) {
    EXPECT_EQ(GameUIGlobal::getInstance()->getGameScene(), nullptr);
    EXPECT_EQ(GameUIGlobal::getInstance()->getLittleGameNode(), nullptr);
    EXPECT_EQ(GameUIGlobal::getInstance()->getGameSceneID(), -1);
}

}  // namespace
