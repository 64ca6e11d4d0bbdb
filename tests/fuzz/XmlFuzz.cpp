// An XML document's text (armature descriptions and property lists are read this way).
#include <cstddef>
#include <cstdint>
#include <string>

#include "pf/files/XmlReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pf::XmlReader::Element root;
    std::string error;
    if (!pf::XmlReader::parse(std::string(reinterpret_cast<const char*>(data), size), &root, &error))
        return 0;
    root.attribute("name");
    root.child("dict");
    return 0;
}
