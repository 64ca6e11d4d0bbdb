#pragma once
// Stand-in for the renderer glue that tells the application it goes to or comes back
// from the background. The host and the test driver call it between frame steps, on
// the main thread; it does nothing when no Application is registered.

namespace pf {

class AppGlue {
public:
    // Calls Application::applicationDidEnterBackground() at once.
    static void onPause();
    // Calls Application::applicationWillEnterForeground() at once.
    static void onResume();
};

}  // namespace pf
