#pragma once
// Process set-up shared by every test binary: virtual clock with lockstep I/O,
// a fresh temporary writable directory, the source tree's res/ as resources.

#include <string>

namespace pf::test {

// Applies the test configuration to pf::config(); call before any service runs.
void configureForTests();

// A fresh, empty directory under the system's temporary directory, removed on
// destruction. `path()` ends in "/".
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    // Writes `content` to path() + relative, creating parent directories.
    void write(const std::string& relative, const std::string& content) const;

private:
    std::string path_;
};

// The project source root and build root, each ending in "/".
std::string sourceDir();
std::string binaryDir();

}  // namespace pf::test
