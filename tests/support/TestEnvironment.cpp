/*
 * Sets up a repeatable environment for tests: a virtual clock, lockstep, a fixed random seed, and
 * temporary directories that are deleted with their owner.
 */
#include "support/TestEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "pf/base/Config.h"
#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"

namespace pf::test {

namespace fs = std::filesystem;

void configureForTests() {
    Config& c = config();
    c.clockMode = ClockMode::Virtual;
    c.lockstep = true;
    c.randomSeed = 1;
    c.utcOffsetSeconds = 0;
    // Joined as plain text, so sourceDir() has to end in a slash.
    c.resourceRoot = sourceDir() + "res/";
    // The packaged tree as the game's search paths see it: the root, then its "res/".
    FileUtils::getInstance()->addSearchPath("res");
    static TempDir writable;  // one writable directory per test process
    c.writablePath = writable.path();
    LogRecorder::setEcho(std::getenv("PF_TEST_ECHO") != nullptr);
}

TempDir::TempDir() {
    // mkdtemp() replaces the X characters in place, so it needs a writable string, which
    // afterwards holds the real name.
    std::string pattern = (fs::temp_directory_path() / "pftest-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern + "/";
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form reports failure without throwing, which matters in a destructor.
    fs::remove_all(path_, ec);
}

void TempDir::write(const std::string& relative, const std::string& content) const {
    const fs::path full = fs::path(path_) / relative;
    // Lets callers write to nested paths such as "fonts/num.fnt" without creating the folder
    // first.
    fs::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary);
    out << content;
}

std::string sourceDir() { return PF_TEST_SOURCE_DIR; }
std::string binaryDir() { return PF_TEST_BINARY_DIR; }

}  // namespace pf::test
