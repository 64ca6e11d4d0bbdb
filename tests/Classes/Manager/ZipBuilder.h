#pragma once
// Builds zip archives in memory for the package tests, with minizip's writer.

#include <string>
#include <vector>

namespace test {

struct ZipEntry {
    std::string name;     // stored exactly as given (a trailing "/" makes a folder entry)
    std::string content;  // empty for folders
};

// The bytes of an archive holding `entries` in order, deflated.
std::string buildZip(const std::vector<ZipEntry>& entries);
// `size` bytes that do not compress (a fixed pseudo-random sequence from `seed`).
std::string noiseBytes(std::size_t size, unsigned seed);

}  // namespace test
