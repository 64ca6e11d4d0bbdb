/*
 * Makes the most recently constructed Application the process's instance; run sets the GL
 * attributes before launching and returns the launch result.
 */
#include "pf/scene/Application.h"

namespace pf {
namespace {

Application*& registered() {
    static Application* application = nullptr;
    return application;
}

}  // namespace

Application::Application() { registered() = this; }

Application::~Application() {
    // A newer instance may have taken the slot, and destroying an older one must not clear it.
    if (registered() == this) registered() = nullptr;
}

Application* Application::getInstance() { return registered(); }

bool Application::run() {
    initGLContextAttrs();
    return applicationDidFinishLaunching();
}

}  // namespace pf
