// Main of the JNI test binaries: test configuration, then a real JVM with the class
// path of this binary's bridge class and JNI checks on. Any JNI check warning the VM
// prints fails the run.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>

#include "pf/jni/JavaStandIn.h"
#include "pf/jni/JniHelper.h"
#include "support/TestEnvironment.h"

namespace {

std::atomic<int> g_vmWarnings{0};

jint JNICALL onVmOutput(FILE* stream, const char* format, va_list args) {
    char text[8192];
    const int length = std::vsnprintf(text, sizeof text, format, args);
    if (std::strstr(text, "WARNING") || std::strstr(text, "FATAL ERROR")) ++g_vmWarnings;
    std::fputs(text, stream);
    return length;
}

}  // namespace

int main(int argc, char** argv) {
    pf::test::configureForTests();
    ::testing::InitGoogleTest(&argc, argv);
    if (!pf::jni::createJavaVM({"-Djava.class.path=" PF_TEST_CLASS_PATH, "-Xcheck:jni"}, onVmOutput)) {
        std::fprintf(stderr, "cannot create the Java VM\n");
        return 2;
    }
#ifdef PF_TEST_GAME_LIBRARY
    if (!pf::jni::JavaStandIn::loadLibrary(PF_TEST_GAME_LIBRARY)) {
        std::fprintf(stderr, "the stand-in cannot load %s\n", PF_TEST_GAME_LIBRARY);
        return 2;
    }
#endif
    const int result = RUN_ALL_TESTS();
    if (g_vmWarnings > 0) {
        std::fprintf(stderr, "the VM printed %d JNI check warning(s)\n", g_vmWarnings.load());
        return 1;
    }
    return result;
}
