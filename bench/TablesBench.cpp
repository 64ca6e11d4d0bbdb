// Cost of loading the packaged global tables: every table's init over the files in res/
// Config/, against reading and parsing the same files into a plain JSON document. The
// tables' overhead over the bare parse (row building, typed reads) should stay under 1.5x.
// The word filter's list is built into the program, not a file, and is left out.

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <string>

#include "Model/Config/EasyUserConfigMgr.h"
#include "Model/Config/MultipleConfigMgr.h"
#include "Model/Config/PayLineConfigMgr.h"
#include "Model/Config/PolylineConfigMgr.h"
#include "Model/Config/UpgradeConfigMgr.h"
#include "Utils/ReadUtils.h"

namespace {

// The files the table loads below read, once each.
constexpr const char* kTableFiles[] = {
    "Config/L3C5.json",
    "Config/L4C5.json",
    "Config/L3C3.json",
    "Config/MultipleConfig.json",
    "Config/PolylineConfig.json",
    "Config/PolylineConfigL4C5.json",
    "Config/PolylineConfigL3C3.json",
    "Config/Upgrade.json",
    "Config/EasyUser.json",
};

std::int64_t tableBytes() {
    std::int64_t bytes = 0;
    for (const char* file : kTableFiles) bytes += ReadUtils::getInstance()->readConfigFromFile(file).size();
    return bytes;
}

void BM_LoadAllTables(benchmark::State& state) {
    for (auto _ : state) {
        // Fresh managers, so every init reads its files.
        PayLineConfigMgr payLines;
        MultipleConfigMgr multiples;
        PolylineConfigMgr polylines;
        UpgradeConfigMgr levels;
        EasyUserConfigMgr players;
        const bool ok =
            payLines.init() & multiples.init() & polylines.init() & levels.init() & players.init();
        if (!ok) state.SkipWithError("a packaged table did not load");
        benchmark::DoNotOptimize(players.getEasyUserCount());
    }
    state.SetBytesProcessed(state.iterations() * tableBytes());
}
BENCHMARK(BM_LoadAllTables);

void BM_BareParseAllTables(benchmark::State& state) {
    for (auto _ : state) {
        for (const char* file : kTableFiles) {
            const std::string text = ReadUtils::getInstance()->readConfigFromFile(file);
            rapidjson::Document doc;
            doc.Parse(text.c_str());
            if (!doc.IsObject()) state.SkipWithError(file);
            benchmark::DoNotOptimize(doc.MemberCount());
        }
    }
    state.SetBytesProcessed(state.iterations() * tableBytes());
}
BENCHMARK(BM_BareParseAllTables);

}  // namespace
