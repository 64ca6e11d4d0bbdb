// The native entry point: the platform's library-load hook calls appNativeInit, which
// installs the game's side of the platform facade and creates the application object.

#include "Bridge/PlatformSupport.h"
#include "GameApplication.h"
#include "jni/GamePlatformDelegate.h"
#include "pf/base/Log.h"
#include "pf/jni/JniHelper.h"

void appNativeInit(JNIEnv* /*env*/) {
    pf::alog(pf::LOG_DEBUG, "main", "appNativeInit");
    PlatformSupport::setDelegate(GamePlatformDelegate::getInstance());
    new GameApplication();
}
