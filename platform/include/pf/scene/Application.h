#pragma once
// The process's application object. The game derives from it; the host constructs
// exactly one, calls run() once, and then drives Director::mainLoop() on every tick.
// Main thread only.

namespace pf {

class Application {
public:
    // Registers this object as the process's application (a later one replaces it).
    Application();
    // Unregisters it when it is still the registered one.
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The registered application, or null before one is constructed.
    static Application* getInstance();

    // Calls initGLContextAttrs() and then applicationDidFinishLaunching(); returns the
    // latter's result (false: the host exits with a non-zero status).
    bool run();

    // Called first by run(): the place to request GLView context attributes.
    virtual void initGLContextAttrs() {}
    // Called by run() after initGLContextAttrs(): builds the view and the first scene.
    virtual bool applicationDidFinishLaunching() = 0;
    // Called by AppGlue::onPause(), between frame steps.
    virtual void applicationDidEnterBackground() {}
    // Called by AppGlue::onResume(), between frame steps.
    virtual void applicationWillEnterForeground() {}
};

}  // namespace pf
