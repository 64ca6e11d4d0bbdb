/*
 * Fixes the clock, random seed and resource paths before the benchmark library starts, so that
 * runs are repeatable, then runs the registered benchmarks.
 */
#include "BenchEnvironment.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "pf/base/Config.h"
#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"

namespace bench {

void configure() {
    pf::Config& c = pf::config();
    c.clockMode = pf::ClockMode::Virtual;
    c.lockstep = true;
    c.randomSeed = 1;
    c.resourceRoot = std::string(BENCH_SOURCE_DIR) + "res/";
    std::string dir = (std::filesystem::temp_directory_path() / "pfbench-XXXXXX").string();
    // mkdtemp replaces the X characters inside dir itself; on failure the configured writable path
    // stays as it was.
    if (mkdtemp(dir.data())) c.writablePath = dir + "/";
    pf::FileUtils::getInstance()->setSearchPaths({c.resourceRoot, c.resourceRoot + "res/"});
    pf::LogRecorder::setEcho(false);
}

}  // namespace bench

int main(int argc, char** argv) {
    bench::configure();
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the library's own options, so whatever remains is unknown.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
