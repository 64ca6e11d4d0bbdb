// The desktop host: stands in for the Android application. It creates a JVM with the
// Java stand-in of the bridge class, loads the game library the way the Java side does
// (library-load hook, then the application object), launches it and runs the frame loop.

#include <dlfcn.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "Game/Popup/ActivityIndicator.h"
#include "Game/Popup/CommonDialogLayer.h"
#include "Game/Popup/CommonDialogLittleLayer.h"
#include "Game/Popup/UIStackManager.h"
#include "HostOptions.h"
#include "Net/ServerAddress.h"
#include "PlayDriver.h"
#include "TraceFile.h"
#include "pf/base/Clock.h"
#include "pf/base/Config.h"
#include "pf/base/Log.h"
#include "pf/base/Trace.h"
#include "pf/jni/JavaStandIn.h"
#include "pf/jni/JniHelper.h"
#include "pf/scene/Application.h"
#include "pf/scene/Director.h"
#include "pf/scene/Node.h"
#include "pf/scene/Scene.h"
#include "pf/ui/Text.h"

namespace fs = std::filesystem;

namespace {

std::string absoluteDir(const std::string& dir) {
    return pf::withTrailingSlash(fs::absolute(dir).lexically_normal().string());
}

std::string defaultDataDir() {
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share/brannoch/";
}

// The path of the loaded game library, found from one of its own symbols.
std::string gameLibraryPath() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&gotoLoginScene), &info) || !info.dli_fname) return {};
    return fs::absolute(info.dli_fname).string();
}

HostOptions::Defaults defaults() { return {BRANNOCH_DEFAULT_RES, defaultDataDir(), getBaseURL()}; }

std::string resourceDirOf(const HostOptions& options) {
    return absoluteDir(options.resourceDir.empty() ? BRANNOCH_DEFAULT_RES : options.resourceDir);
}

// Checks what the options name before anything starts; false (with the message printed)
// when the resource folder or the Java call log cannot serve.
bool checkPaths(const HostOptions& options) {
    const std::string res = resourceDirOf(options);
    std::error_code ec;
    if (!fs::is_directory(res, ec)) {
        std::fprintf(stderr, "brannoch: --res %s is not a folder\n", res.c_str());
        return false;
    }
    if (!fs::is_regular_file(res + "src/main.lua", ec)) {
        std::fprintf(stderr, "brannoch: --res %s has no src/main.lua\n", res.c_str());
        return false;
    }
    if (options.javaLog.empty()) return true;
    std::FILE* log = std::fopen(options.javaLog.c_str(), "a");
    if (!log) {
        std::fprintf(stderr, "brannoch: cannot write the Java call log %s: %s\n", options.javaLog.c_str(),
                     std::strerror(errno));
        return false;
    }
    std::fclose(log);
    return true;
}

void configurePlatform(const HostOptions& options) {
    pf::Config& config = pf::config();
    config.resourceRoot = resourceDirOf(options);
    config.writablePath = absoluteDir(options.dataDir.empty() ? defaultDataDir() : options.dataDir);
    if (!options.fast) return;
    config.clockMode = pf::ClockMode::Virtual;
    config.lockstep = true;
    // The start of today (UTC): the game sees today's date, and two runs of one day see
    // the same times (the lobby's reminders carry them to the Java part).
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const long long today = std::chrono::duration_cast<std::chrono::seconds>(now).count() / 86400 * 86400;
    config.virtualStartMicros = today * 1000000LL;
}

bool startJava(const HostOptions& options) {
    const std::string classPath = std::string("-Djava.class.path=") + BRANNOCH_STANDIN_JAR;
    if (!pf::jni::createJavaVM({classPath, "-Xrs", "-Djava.awt.headless=true"})) return false;
    if (!options.javaAnswers.empty() && !pf::jni::JavaStandIn::loadAnswers(options.javaAnswers)) {
        std::fprintf(stderr, "brannoch: cannot read the Java answers %s\n", options.javaAnswers.c_str());
        return false;
    }
    if (!options.javaLog.empty()) pf::jni::JavaStandIn::setCallLog(options.javaLog);
    return pf::jni::JavaStandIn::loadLibrary(gameLibraryPath());
}

// Runs the frame loop until --frames is reached or the play script ends; false when the
// play script failed.
bool runFrames(const HostOptions& options, PlayDriver* driver) {
    auto* director = pf::Director::getInstance();
    const auto interval = std::chrono::duration<double>(director->getAnimationInterval());
    auto next = std::chrono::steady_clock::now();
    for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (driver) {
            const PlayDriver::Status status = driver->advance();
            if (status == PlayDriver::Status::Failed) {
                std::fprintf(stderr, "brannoch: %s\n", driver->error().c_str());
                return false;
            }
            if (status == PlayDriver::Status::Finished) return true;
        }
        director->mainLoop();
        if (options.fast) continue;
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(interval);
        std::this_thread::sleep_until(next);
    }
    return true;
}

// The running scene's class, as wait-scene names it.
std::string runningSceneName() {
    pf::Scene* scene = pf::Director::getInstance()->getRunningScene();
    return scene ? pf::Trace::classNameOf(typeid(*scene)) : std::string("none");
}

std::string textOf(const pf::ui::Text* text) { return text ? text->getString() : std::string(); }

// Logs the title and message of every dialog still open, oldest first: what the player
// would be looking at when the run ends.
void logOpenDialogs() {
    for (PopupUILayer* popup : UIStackManager::getInstance()->getStack()) {
        if (const auto* dialog = dynamic_cast<CommonDialogLayer*>(popup)) {
            pf::log("brannoch: open dialog \"%s\": %s", textOf(dialog->getTitleText()).c_str(),
                    textOf(dialog->getMessageText()).c_str());
        } else if (const auto* box = dynamic_cast<CommonDialogLittleLayer*>(popup)) {
            pf::log("brannoch: open dialog: %s", textOf(box->getMessageText()).c_str());
        }
    }
}

// Leaves the running scene as a scene change does (popups unstacked, indicator down), so
// ending the director tears it down without complaint.
void leaveRunningScene() {
    UIStackManager::getInstance()->changeScene(nullptr);
    ActivityIndicator::getInstance()->forceHiddenHud();
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = HostOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "brannoch: %s\n%s", error.c_str(), HostOptions::usage(defaults()).c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(HostOptions::usage(defaults()).c_str(), stdout);
        return 0;
    }
    if (!checkPaths(*options)) return 2;
    std::unique_ptr<PlayDriver> driver;
    if (!options->playScript.empty()) {
        auto commands = PlayScript::load(options->playScript, error);
        if (!commands) {
            std::fprintf(stderr, "brannoch: %s\n", error.c_str());
            return 2;
        }
        driver = std::make_unique<PlayDriver>(std::move(*commands));
    }
    configurePlatform(*options);
    fs::create_directories(pf::config().writablePath);
    if (!options->serverUrl.empty()) setBaseURL(options->serverUrl);
    if (!startJava(*options)) {
        std::fprintf(stderr, "brannoch: cannot start the Java part\n");
        return 1;
    }
    TraceFile trace;
    if (!options->traceFile.empty() && !trace.open(options->traceFile)) {
        std::fprintf(stderr, "brannoch: cannot write the trace %s\n", options->traceFile.c_str());
        return 2;
    }
    pf::Application* app = pf::Application::getInstance();
    if (!app || !app->run()) {
        std::fprintf(stderr, "brannoch: launch failed\n");
        return 1;
    }
    const bool played = runFrames(*options, driver.get());
    pf::log("brannoch: %llu frames, running scene %s",
            static_cast<unsigned long long>(pf::Director::getInstance()->getTotalFrames()),
            runningSceneName().c_str());
    logOpenDialogs();
    driver.reset();
    leaveRunningScene();
    pf::Director::getInstance()->end();
    return played ? 0 : 3;
}
