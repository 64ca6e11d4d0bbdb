// The game library's load hook: the JVM calls it when System.load opens the library.
#include <jni.h>

#include "pf/jni/JniHelper.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    pf::jni::setJavaVM(vm);
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    appNativeInit(env);
    return JNI_VERSION_1_6;
}
