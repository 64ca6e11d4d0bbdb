#pragma once
// Process-wide settings of the platform layer. Set them before first use of any
// service (files, clock, store, HTTP, JNI); later changes are not observed by
// services that already started.

#include <cstdint>
#include <optional>
#include <string>

namespace pf {

enum class ClockMode { Wall, Virtual };

struct Config {
    std::string resourceRoot = "./";  // packaged resources; always ends in "/"
    std::string writablePath = "./";  // the app's private writable directory; ends in "/"
    ClockMode clockMode = ClockMode::Wall;
    std::int64_t virtualStartMicros = 1798761600LL * 1000000;  // 2027-01-01 00:00:00 UTC
    int utcOffsetSeconds = 0;                 // local time = UTC + offset under the virtual clock
    std::optional<std::uint64_t> randomSeed;  // unset: wall clock seed (1 in virtual mode)
    bool lockstep = false;                    // wait for I/O started before a step (virtual mode)
    double httpConnectTimeout = 30.0;         // seconds
    double httpTransferTimeout = 60.0;        // seconds
    int frameWidth = 1136;
    int frameHeight = 640;
    std::string javaBridgeClass = "app/bridge/AndroidSupport";
};

// The one configuration; mutable until services start.
Config& config();

// Appends "/" when `path` is non-empty and does not end with one.
std::string withTrailingSlash(std::string path);

}  // namespace pf
