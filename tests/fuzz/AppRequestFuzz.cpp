// The app-request list the Java part hands over as JSON text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FacebookRequestReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<FBRequestInfo> requests;
    parseFacebookRequests(std::string(reinterpret_cast<const char*>(data), size), &requests);
    return 0;
}
