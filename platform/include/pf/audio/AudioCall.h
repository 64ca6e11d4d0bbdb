#pragma once
// One recorded call of an audio stand-in.

#include <cstdint>
#include <string>

namespace pf::audio {

struct AudioCall {
    std::string call;        // the method's name, e.g. "playEffect"
    std::uint64_t step = 0;  // Director::getTotalFrames() when it was called
    std::string path;        // the path as passed ("" for calls without one)
    std::string fullPath;    // the path resolved through FileUtils ("" when not found)
    bool found = false;      // the file exists (always false for calls without a path)
    int id = -1;             // the sound id returned or addressed (-1 when none)
};

}  // namespace pf::audio
