#pragma once
// Screen capture stand-in. Headless: the capture is a valid PNG of the visible size
// filled with one grey, zlib-compressed. Main thread only.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace pf {

namespace utils {

// Captures in the visit phase of the next step (a request made during step N, or
// between N and N+1, is handled in step N+1): writes the PNG to `filename` (an
// absolute path as given, else the writable path + filename) and then calls
// `callback(true, fullPath)` in that phase. A write that fails (a missing directory, no
// permission) or a forced failure calls `callback(false, fullPath)` instead.
void captureScreen(std::function<void(bool ok, const std::string& fullPath)> callback,
                   const std::string& filename);

}  // namespace utils

// Test controls and state of the capture stand-in.
class CaptureStandIn {
public:
    // The next capture to be handled fails (no file is written).
    static void failNext();
    // Captures requested and not yet handled.
    static std::size_t pendingCount();
    // The PNG bytes a capture of width × height writes.
    static std::vector<unsigned char> encodeGreyPng(int width, int height);
    // Drops pending captures without callbacks and clears failNext.
    static void reset();
};

}  // namespace pf
