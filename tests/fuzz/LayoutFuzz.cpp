// A layout file's text: parsed, then built into nodes and a timeline by the loader with
// the game's readers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Reader/LayoutReaderRegistry.h"
#include "pf/files/FileUtils.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/scene/Director.h"
#include "support/TestEnvironment.h"

namespace {

const pf::test::TempDir& layouts() {
    static const pf::test::TempDir dir;
    static const bool registered = [] {
        registAllLayoutReaders();
        return true;
    }();
    (void)registered;
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    layouts().write("Fuzz.csb", std::string(reinterpret_cast<const char*>(data), size));
    const std::string file = layouts().path() + "Fuzz.csb";
    pf::LayoutLoader::purgeCache();
    pf::FileUtils::getInstance()->clearFullPathCache();
    pf::LayoutLoader::createNode(file);
    pf::LayoutLoader::createTimeline(file);
    pf::Director::getInstance()->resetForTests();
    return 0;
}
