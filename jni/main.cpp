// The native entry point: the platform's library-load hook calls appNativeInit.

#include "GameApplication.h"
#include "pf/base/Log.h"
#include "pf/jni/JniHelper.h"

void appNativeInit(JNIEnv* /*env*/) {
    pf::alog(pf::LOG_DEBUG, "main", "appNativeInit");
    new GameApplication();
}
