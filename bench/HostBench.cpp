// The host as a player meets it: time from start to the login scene shown, and a whole
// guest login against the development server (the difference is the time from the guest
// button to the lobby hand-over). Each iteration runs the real host in --fast mode.

#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "DevServer.h"

namespace {

namespace fs = std::filesystem;

struct TempDir {
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "pfhost-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string path;
};

// Runs the host with `args` and a fresh writable directory; true on exit status 0.
bool runHost(const std::string& args) {
    TempDir data;
    const std::string command =
        std::string(BENCH_BRANNOCH) + " --fast --data " + data.path + " " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string writeScript(const TempDir& dir, const std::string& text) {
    const std::string path = dir.path + "/script.play";
    std::ofstream(path) << text;
    return path;
}

void BM_HostStartToLoginScene(benchmark::State& state) {
    TempDir dir;
    const std::string script = writeScript(dir, "wait-scene LoginScene\nquit\n");
    for (auto _ : state)
        if (!runHost("--play " + script)) state.SkipWithError("the host did not reach the login scene");
}
BENCHMARK(BM_HostStartToLoginScene)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_HostGuestLoginToLobby(benchmark::State& state) {
    DevServer server(BENCH_DEVSERVER_FIXTURES, BENCH_DEVSERVER_DOWNLOADS);
    if (!server.bind(0)) {
        state.SkipWithError("cannot bind the development server");
        return;
    }
    std::thread serving([&] { server.listen(); });
    for (auto _ : state)
        if (!runHost("--server " + server.baseUrl() + " --play " + BENCH_GUEST_SCRIPT))
            state.SkipWithError("the guest login did not reach the lobby");
    server.stop();
    serving.join();
}
BENCHMARK(BM_HostGuestLoginToLobby)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
