/*
 * Passes pause and resume on to the registered Application and does nothing while there is none.
 */
#include "pf/scene/AppGlue.h"

#include "pf/scene/Application.h"

namespace pf {

void AppGlue::onPause() {
    if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
}

void AppGlue::onResume() {
    if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
}

}  // namespace pf
