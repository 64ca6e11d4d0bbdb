// A property list's text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "pf/files/PlistReader.h"

// The result goes unused and both outputs are fresh, so an input fails only by crashing the
// parser.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pf::ValueMap map;
    std::string error;
    pf::parsePlist(std::string(reinterpret_cast<const char*>(data), size), &map, &error);
    return 0;
}
