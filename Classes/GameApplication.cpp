/*
 * Brings the game up in one fixed sequence and parks it while the platform keeps it in the
 * background. Launch goes from packed-file support through the view, the script engine and the
 * crash reporter to the search paths, and then runs the start script. The layout readers and the
 * login scene follow if that script succeeds. The set-up helpers keep nothing in the object; they
 * work on shared engine singletons, so the order in applicationDidFinishLaunching is what makes
 * one step's result available to the next.
 */
#include "GameApplication.h"

#include "Bridge/PlatformSupport.h"
#include "BuildSettings.h"
#include "Game/Popup/CommonDialogLayer.h"
#include "Game/Script/QzLuaBindings.h"
#include "Manager/OrderRequestManager.h"
#include "Manager/SpecialBonusManager.h"
#include "Model/User.h"
#include "Net/ServerAddress.h"
#include "Reader/LayoutReaderRegistry.h"
#include "Utils/Language.h"
#include "Utils/PackFileUtils.h"
#include "Utils/ZipSeeds.h"
#include "pf/audio/AudioEngine2.h"
#include "pf/audio/SimpleAudio.h"
#include "pf/base/Log.h"
#include "pf/crash/CrashReport.h"
#include "pf/files/FileUtils.h"
#include "pf/lua/LuaEngine.h"
#include "pf/scene/Director.h"
#include "pf/scene/GLView.h"

namespace {

constexpr float kDesignWidth = 1136;
constexpr float kDesignHeight = 640;
constexpr int kZipSeedLength = 2039;
constexpr const char* kStartScript = "src/main.lua";
constexpr const char* kDownloadSubdirectories[] = {"/SceneIcon", "/ShareIcon", "/GameRes", "/ImageCache"};

void createDirectoryIfMissing(const std::string& path) {
    auto* files = pf::FileUtils::getInstance();
    if (!files->isDirectoryExist(path)) files->createDirectory(path);
}

// Opens the update address the server gave, read from the player model at the press.
void openUpdatePage(pf::ui::Button*, CommonDialogLayer::DialogButton) {
    PlatformSupport::openShop(User::getInstance()->getAppInfo().updateUrl.c_str());
}

// One more update dialog (a single "UPDATE" button) each time the server asks for it.
void offerUpdateWhenAsked() {
    if (!User::getInstance()->getAppInfo().showUpdateDialog) return;
    // ShowDialog may give null; this return then passes without a dialog, and the flag is looked
    // at again on the next one.
    CommonDialogLayer* dialog = ShowDialog();
    if (!dialog) return;
    const Language* language = Language::sharedLanguage();
    // Both callback slots take the same handler and the second label is empty, which leaves
    // "UPDATE" as the one button.
    dialog->setDialogInfo(language->getStringByKey("Your app version is too low, please update."), "",
                          openUpdatePage, openUpdatePage, language->getStringByKey("UPDATE"), "");
}

}  // namespace

void GameApplication::initGLContextAttrs() {
    pf::GLView::setGLContextAttrs(pf::GLContextAttrs{8, 8, 8, 8, 24, 8});
}

bool GameApplication::applicationDidFinishLaunching() {
    PackFileUtils::install();
    // The seeds go in before the script engine is set up and before the start script is read.
    PackFileUtils::setZipFileSeed(g_iZipSeeds, kZipSeedLength);
    setUpView();
    auto* director = pf::Director::getInstance();
    // The view is present by now: setUpView has kept an existing one or created it.
    director->getOpenGLView()->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                                       pf::ResolutionPolicy::FIXED_WIDTH);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    setUpScriptEngine();
    setUpCrashReporter();
    pf::log("*****------------**********-----------***********");
    OrderRequestManager::getInstance();
    setUpSearchPathsAndDirectories();
    // By this point the Lua bindings are registered and the search paths added, so the script can
    // use both.
    if (pf::lua::LuaEngine::getInstance()->executeScriptFile(kStartScript) != 0) return false;
    registAllLayoutReaders();
    gotoLoginScene();
    return true;
}

void GameApplication::setUpView() {
    auto* director = pf::Director::getInstance();
    // A view that already exists is kept with its own size; the 1136 x 640 window is made in the
    // other case.
    if (director->getOpenGLView()) return;
    director->setOpenGLView(
        pf::GLView::createWithRect("Brannoch", pf::Rect(0, 0, kDesignWidth, kDesignHeight), 1.0f));
}

void GameApplication::setUpScriptEngine() {
    auto* engine = pf::lua::LuaEngine::getInstance();
    engine->setAsScriptEngine();
    lua_State* state = engine->getLuaStack()->getLuaState();
    // Both registrations work on the same Lua state, the engine's modules first and the game's
    // bindings after them.
    pf::lua::registerEngineModules(state);
    register_all_qz_custom(state);
}

void GameApplication::setUpCrashReporter() {
    // Channel and version are handed over before initCrashReport, so they are known when reporting
    // starts. The Lua handler needs the engine, hence this step comes after setUpScriptEngine.
    pf::CrashReport::setAppChannel(GAME_CHANNEL);
    pf::CrashReport::setAppVersion(PlatformSupport::getAppVersionName());
    pf::CrashReport::initCrashReport(CRASH_REPORT_APP_ID, false);
    pf::BuglyLuaAgent::registerLuaExceptionHandler(pf::lua::LuaEngine::getInstance());
}

void GameApplication::setUpSearchPathsAndDirectories() {
    auto* files = pf::FileUtils::getInstance();
    const std::string writable = files->getWritablePath();
    for (const char* path : {"res", "src", "GameRes"}) files->addSearchPath(path);
    const std::string download = writable + "Download";
    files->addSearchPath(download);
    createDirectoryIfMissing(download);
    // Each entry starts with "/" because `download` has no trailing one. The parent folder is
    // created just above, before its children.
    for (const char* sub : kDownloadSubdirectories) createDirectoryIfMissing(download + sub);
    files->addSearchPath(writable + "/Download/GameRes");
}

void GameApplication::applicationDidEnterBackground() {
    // Everything stopped here has its counterpart in applicationWillEnterForeground; a sound
    // source added to one method needs a line in the other.
    pf::Director::getInstance()->stopAnimation();
    auto* audio = pf::audio::SimpleAudio::getInstance();
    audio->pauseAllEffects();
    audio->pauseBackgroundMusic();
    pf::audio::AudioEngine2::pauseAll();
    User::getInstance()->addLocalNotification();
    SpecialBonusManager::getInstance()->addLocalNotification();
}

void GameApplication::applicationWillEnterForeground() {
    pf::Director::getInstance()->startAnimation();
    pf::audio::AudioEngine2::resumeAll();
    auto* audio = pf::audio::SimpleAudio::getInstance();
    audio->resumeAllEffects();
    audio->resumeBackgroundMusic();
    offerUpdateWhenAsked();
}
