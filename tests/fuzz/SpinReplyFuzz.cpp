// A spin reply body, read for machine 1 as its packaged tables describe it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "Model/Config/SceneConfigMgr.h"
#include "Model/Spin/SpinReply.h"
#include "Utils/JsonRead.h"
#include "pf/base/JsonParse.h"
#include "pf/files/FileUtils.h"
#include "support/TestEnvironment.h"

namespace {

constexpr int kMachine = 1;

// Machine 1's tables from its package, loaded once.
const SceneConfig& machine() {
    static const pf::test::TempDir dir;
    static SceneConfigMgr scenes;
    // The tables are copied and loaded on the first input only. `dir` is a static too, so the
    // copied files stay in place for the whole run.
    static const bool loaded = [] {
        const std::filesystem::path tables = dir.path() + "GameRes/Game1/Config";
        std::filesystem::create_directories(tables);
        const std::filesystem::path package = pf::test::sourceDir() + "res-src/Game1/Game1/Config";
        for (const auto& entry : std::filesystem::directory_iterator(package))
            std::filesystem::copy_file(entry.path(), tables / entry.path().filename());
        pf::FileUtils::getInstance()->addSearchPath(dir.path(), true);
        return scenes.init(kMachine);
    }();
    // The load result is kept, so a package that fails to load traps on the first input, even one
    // that is not JSON, instead of every later read running on missing tables.
    if (!loaded) __builtin_trap();  // the package itself must load
    return scenes.get(kMachine);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const SceneConfig& config = machine();
    rapidjson::Document reply;
    if (!pf::parseJson(&reply, reinterpret_cast<const char*>(data), size)) return 0;
    static const rapidjson::Value null;
    // A reply with no "value" member is still read, as a JSON null, so the reader meets that case
    // too.
    const rapidjson::Value* value = findMember(reply, "value");
    SpinReply spin;
    spin.read(value ? *value : null, config);
    return 0;
}
