// A machine package's entry name (or a pack entry's), checked against the folders the
// game requires; a name the check accepts must stay inside that folder once resolved.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "Manager/ScenePackageUnpacker.h"

namespace {

// Whether `name` under `root` resolves to a place inside `root` + `folder`.
bool staysInside(const std::string& name, const std::string& folder) {
    const std::filesystem::path root("/unpack/");
    const std::string resolved = (root / name).lexically_normal().string();
    const std::string inside = (root / folder).lexically_normal().string();
    return resolved.compare(0, inside.size(), inside) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string name(reinterpret_cast<const char*>(data), size);
    const std::string machine = ScenePackageUnpacker::folderName(1) + "/";
    for (const std::string& folder : {machine, "GameRes/" + machine}) {
        if (ScenePackageUnpacker::isSafeEntryName(name, folder) && !staysInside(name, folder))
            __builtin_trap();
    }
    return 0;
}
