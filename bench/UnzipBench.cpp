// Installing a machine package: the game's unpack (names checked, staged, moved into
// place) against the system's "unzip -o -q" of the same archive, in bytes of unpacked
// content per second. The package (about 22 MB on disk) holds many files: half text-like
// data that compresses well, half noise that does not.

#include <benchmark/benchmark.h>
#include <minizip/zip.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include "Manager/ScenePackageUnpacker.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSceneId = 7;
// Two kinds make 320 files: 160 x 128 KiB of noise and 160 x 160 KiB of text, 45 MiB unpacked.
constexpr int kFilesPerKind = 160;
constexpr std::size_t kNoiseFileSize = 128 * 1024;
constexpr std::size_t kTextFileSize = 160 * 1024;

// The generator comes by reference and moves on with each call, so successive files differ.
std::string noise(std::size_t size, std::mt19937& random) {
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
    return bytes;
}

// Lines of a table with varying numbers: compresses to roughly a fifth.
std::string text(std::size_t size, std::mt19937& random) {
    std::string out;
    // The loop overshoots by less than one row, and a row is at most 49 characters, so 64 spare
    // bytes spare the string a reallocation. The resize below then cuts the last row at exactly
    // the size asked for.
    out.reserve(size + 64);
    while (out.size() < size)
        out += "{\"SymbolId\":" + std::to_string(random() % 40) +
               ",\"Pay\":" + std::to_string(random() % 5000) + ",\"Name\":\"reel symbol\"},\n";
    out.resize(size);
    return out;
}

// A name ending in "/" with empty content makes a folder entry. The entry is closed before
// returning, because the archive takes one open entry at a time.
void addEntry(zipFile zip, const std::string& name, const std::string& content) {
    zip_fileinfo info{};
    if (zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, 0) != ZIP_OK)
        throw std::runtime_error("cannot add " + name);
    zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size()));
    zipCloseFileInZip(zip);
}

// The package in its own temporary folder, built once for the whole run.
struct Package {
    std::string dir;  // ends in "/"
    std::string zipName;
    std::int64_t contentBytes = 0;

    Package() {
        dir = (fs::temp_directory_path() / "pfbench-unzip-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place and needs them at the end of the
        // string, so the slash is added afterwards.
        if (!mkdtemp(dir.data())) throw std::runtime_error("mkdtemp failed");
        dir += "/";
        zipName = "Game" + std::to_string(kSceneId) + ".zip";
        const std::string folder = "Game" + std::to_string(kSceneId) + "/";
        zipFile zip = zipOpen64((dir + zipName).c_str(), APPEND_STATUS_CREATE);
        if (!zip) throw std::runtime_error("cannot create the package");
        // The fixed seed gives the same contents in every run, so results can be compared between
        // runs.
        std::mt19937 random(1);
        addEntry(zip, folder, "");
        for (int i = 0; i < kFilesPerKind; ++i) {
            // Files go round eight subfolders, 20 images and 20 tables in each: i = 9 gives
            // part1/image9.png.
            const std::string sub = folder + "part" + std::to_string(i % 8) + "/";
            const std::string image = noise(kNoiseFileSize, random);
            const std::string table = text(kTextFileSize, random);
            addEntry(zip, sub + "image" + std::to_string(i) + ".png", image);
            addEntry(zip, sub + "table" + std::to_string(i) + ".json", table);
            // Counts unpacked bytes, the basis of both benchmarks' throughput.
            contentBytes += static_cast<std::int64_t>(image.size() + table.size());
        }
        // Closing writes the archive's central directory, without which unzip tools cannot list
        // its entries.
        zipClose(zip, nullptr);
    }
    ~Package() {
        // The error_code form reports a failed removal without throwing, which a destructor must
        // not do.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string zipPath() const { return dir + zipName; }
    std::uintmax_t zipBytes() const { return fs::file_size(zipPath()); }
};

const Package& package() {
    // Built on the first call, which both benchmarks make before their timed loop, and removed at
    // normal program exit. Both therefore read the same archive.
    static const Package instance;
    return instance;
}

void BM_UnpackScenePackage(benchmark::State& state) {
    const Package& p = package();
    const std::string installed = p.dir + "Game" + std::to_string(kSceneId);
    for (auto _ : state) {
        state.PauseTiming();
        // Each round starts without the installed folder, so it measures a fresh install; the
        // removal itself is not timed.
        fs::remove_all(installed);
        state.ResumeTiming();
        if (!ScenePackageUnpacker::unpack(p.dir, p.zipName, kSceneId)) {
            state.SkipWithError("unpack failed");
            break;
        }
    }
    fs::remove_all(installed);
    state.SetBytesProcessed(state.iterations() * p.contentBytes);
    state.SetLabel(std::to_string(p.zipBytes() / (1024 * 1024)) + " MB archive");
}
BENCHMARK(BM_UnpackScenePackage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SystemUnzip(benchmark::State& state) {
    const Package& p = package();
    const std::string out = p.dir + "unzip-out";
    // The quotes keep a temporary path with spaces in one piece for the shell. With -o, unzip
    // overwrites without asking, so it cannot stop to wait for an answer.
    const std::string command = "unzip -o -q '" + p.zipPath() + "' -d '" + out + "'";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(out);
        state.ResumeTiming();
        // A nonzero result also covers a shell that cannot find unzip. The time includes starting
        // the shell and the tool.
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("unzip failed");
            break;
        }
    }
    fs::remove_all(out);
    state.SetBytesProcessed(state.iterations() * p.contentBytes);
    state.SetLabel(std::to_string(p.zipBytes() / (1024 * 1024)) + " MB archive");
}
// The unzip work happens in a child process, whose CPU time is not counted for this one, so wall
// time is the measure here and in the unpack benchmark it is compared with.
BENCHMARK(BM_SystemUnzip)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
