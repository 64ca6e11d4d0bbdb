#pragma once
// The application object: sets the game up when the engine has finished
// launching, and pauses and resumes it around the background.

#include "pf/scene/Application.h"

class GameApplication : public pf::Application {
public:
    GameApplication() = default;
    ~GameApplication() override = default;

    // Requests RGBA 8888 with a 24-bit depth and an 8-bit stencil buffer.
    void initGLContextAttrs() override;
    // Runs the launch sequence; false when the start script fails (nothing else is set up then).
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop, pauses both audio engines, schedules local notifications.
    void applicationDidEnterBackground() override;
    // Restarts the frame loop and resumes both audio engines; then, while the player
    // model's AppInfo asks for an update, opens one more update dialog (every return).
    void applicationWillEnterForeground() override;

private:
    void setUpView();
    void setUpScriptEngine();
    void setUpCrashReporter();
    void setUpSearchPathsAndDirectories();
};
