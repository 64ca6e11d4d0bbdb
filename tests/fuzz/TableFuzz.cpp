// One table file's text, read by every table reader: it stands in for each global
// table and each table of machine 1, in a folder searched before the packaged ones.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "Model/Config/BetConfigMgr.h"
#include "Model/Config/EasyUserConfigMgr.h"
#include "Model/Config/LittleGameConfigMgr.h"
#include "Model/Config/MultipleConfigMgr.h"
#include "Model/Config/PayLineConfigMgr.h"
#include "Model/Config/PolylineConfigMgr.h"
#include "Model/Config/SceneConfigMgr.h"
#include "Model/Config/SlotConfigMgr.h"
#include "Model/Config/UpgradeConfigMgr.h"
#include "pf/files/FileUtils.h"
#include "support/TestEnvironment.h"

namespace {

constexpr int kMachine = 1;

// Every path gets the same text, so a reader meets both its own format and those of the other
// tables. The GameRes/Game1 folder has to agree with kMachine.
const char* const kTables[] = {
    "Config/EasyUser.json",
    "Config/MultipleConfig.json",
    "Config/L3C5.json",
    "Config/L4C5.json",
    "Config/L3C3.json",
    "Config/PolylineConfig.json",
    "Config/PolylineConfigL4C5.json",
    "Config/PolylineConfigL3C3.json",
    "Config/Upgrade.json",
    "GameRes/Game1/Config/BetConfig.json",
    "GameRes/Game1/Config/LittleGameConfig.json",
    "GameRes/Game1/Config/Scene.json",
    "GameRes/Game1/Config/SlotConfig.json",
};

const pf::test::TempDir& tables() {
    static const pf::test::TempDir dir;
    // The folder joins the search path once; later inputs only overwrite the files in it, so the
    // list of search paths does not grow with the run.
    static const bool searched = [] {
        pf::FileUtils::getInstance()->addSearchPath(dir.path(), true);
        return true;
    }();
    (void)searched;
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* table : kTables) tables().write(table, text);
    // Comes after the writes and before the readers, so that each table name is looked up again
    // and not taken from an earlier lookup.
    pf::FileUtils::getInstance()->clearFullPathCache();

    // Each reader is a temporary, so no table object carries over from one input to the next. The
    // results are dropped: a refused table is a normal outcome.
    EasyUserConfigMgr().init();
    MultipleConfigMgr().init();
    PayLineConfigMgr().init();
    PolylineConfigMgr().init();
    UpgradeConfigMgr().init();
    BetConfigMgr().init(kMachine);
    LittleGameConfigMgr().init(1, kMachine);
    SlotConfigMgr().init(0, kMachine);
    SceneConfigMgr().init(kMachine);
    return 0;
}
