/*
 * Checks that an application object registers itself for its lifetime, that run calls the launch
 * hooks in order, and that the glue layer forwards pause and resume to the registered object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pf/scene/AppGlue.h"
#include "pf/scene/Application.h"

namespace {

// Logs each hook by name in call order; launches_ sets the launch result that run is expected to
// hand back.
class RecordingApp : public pf::Application {
public:
    explicit RecordingApp(bool launches) : launches_(launches) {}
    void initGLContextAttrs() override { calls.push_back("initGLContextAttrs"); }
    bool applicationDidFinishLaunching() override {
        calls.push_back("applicationDidFinishLaunching");
        return launches_;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    std::vector<std::string> calls;

private:
    bool launches_;
};

TEST(Application, RegistersItselfWhileAlive) {
    {
        RecordingApp app(true);
        EXPECT_EQ(pf::Application::getInstance(), &app);
    }
    EXPECT_EQ(pf::Application::getInstance(), nullptr);
}

TEST(Application, RunCallsHooksInOrderAndReturnsLaunchResult) {
    for (bool launches : {true, false}) {
        RecordingApp app(launches);
        // A failed launch changes only the return value: the same two hooks run in the same order.
        EXPECT_EQ(app.run(), launches);
        EXPECT_EQ(app.calls,
                  (std::vector<std::string>{"initGLContextAttrs", "applicationDidFinishLaunching"}));
    }
}

TEST(Application, GlueCallsBackgroundAndForegroundHooks) {
    pf::AppGlue::onPause();  // no application: nothing happens
    // Created after the first onPause, so that call finds no instance and "background" is recorded
    // just once.
    RecordingApp app(true);
    pf::AppGlue::onPause();
    pf::AppGlue::onResume();
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground"}));
}

}  // namespace
