// Process set-up of every fuzz target: the test configuration (virtual clock, a
// temporary writable directory, the source tree's res/), with the log kept quiet so
// that runs are not slowed by printing.
#include <cstdlib>

#include "pf/base/Log.h"
#include "support/TestEnvironment.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pf::test::configureForTests();
    pf::LogRecorder::setEcho(std::getenv("PF_FUZZ_ECHO") != nullptr);
    return 0;
}
