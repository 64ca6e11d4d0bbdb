#include "DevServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A command word is lower-case letters and digits only, so it can never name a path
// outside the fixture folder.
bool isCommandWord(const std::string& word) {
    if (word.empty()) return false;
    for (char c : word)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// The file under `root` for a request path, or empty when it would leave `root`.
fs::path fileUnder(const fs::path& root, const std::string& relative) {
    const fs::path candidate = fs::weakly_canonical(root / relative);
    const fs::path base = fs::weakly_canonical(root);
    const auto [end, _] = std::mismatch(base.begin(), base.end(), candidate.begin(), candidate.end());
    return end == base.end() ? candidate : fs::path();
}

// The ".json" files of a folder, in name order.
std::vector<fs::path> replyFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

struct DevServer::Impl {
    httplib::Server server;
    fs::path fixtures;
    fs::path downloads;
    int port = 0;
    std::mutex turnsMutex;
    std::map<std::string, std::size_t> turns;  // command -> replies of its folder given so far
    std::atomic<bool> tournaments{false};

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

    // The reply file of a command: "<command>-<sceneid>.json" for the body's "sceneid" when
    // there is one, else "<command>.json", or the next file of the folder "<command>/" in
    // turn (starting again after the last); empty when there is none.
    fs::path replyFile(const std::string& command, const std::string& sceneId) {
        const fs::path ofScene = fixtures / (command + "-" + sceneId + ".json");
        if (isCommandWord(sceneId) && fs::is_regular_file(ofScene)) return ofScene;
        const fs::path folder = fixtures / command;
        if (!fs::is_directory(folder)) return fixtures / (command + ".json");
        const std::vector<fs::path> files = replyFiles(folder);
        if (files.empty()) return {};
        std::lock_guard<std::mutex> lock(turnsMutex);
        return files[turns[command]++ % files.size()];
    }

    void answerCommand(const httplib::Request& req, httplib::Response& res) {
        const std::string command = req.matches[1];
        std::printf("devserver: POST api/%s\n", command.c_str());
        std::fflush(stdout);
        const fs::path file =
            isCommandWord(command) ? replyFile(command, req.get_param_value("sceneid")) : fs::path();
        if (file.empty() || !fs::is_regular_file(file)) {
            res.set_content("{\"errorcode\": 1, \"value\": \"unknown command " + command + "\"}",
                            "application/json");
            return;
        }
        std::string body = replaceAll(readFile(file), "${BASE}", base());
        if (tournaments) body = replaceAll(body, "\"OpenMatch\": false", "\"OpenMatch\": true");
        res.set_content(body, "application/json");
    }

    void serveDownload(const httplib::Request& req, httplib::Response& res) {
        const fs::path file = fileUnder(downloads, req.matches[1]);
        std::printf("devserver: GET game/%s\n", std::string(req.matches[1]).c_str());
        std::fflush(stdout);
        if (file.empty() || !fs::is_regular_file(file)) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        res.set_content(readFile(file), "application/octet-stream");
    }
};

DevServer::DevServer(std::string fixturesDir, std::string downloadsDir) : impl_(std::make_unique<Impl>()) {
    impl_->fixtures = std::move(fixturesDir);
    impl_->downloads = std::move(downloadsDir);
    impl_->server.set_keep_alive_max_count(1);
    impl_->server.Post(R"(/api/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
        impl_->answerCommand(req, res);
    });
    impl_->server.Get(R"(/game/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        impl_->serveDownload(req, res);
    });
}

DevServer::~DevServer() { stop(); }

bool DevServer::bind(int port) {
    // Address reuse only: a port another server listens on (even with SO_REUSEPORT) is refused.
    impl_->server.set_socket_options([](int sock) {
        const int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    errno = 0;
    if (port == 0) {
        impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
        return impl_->port > 0;
    }
    if (!impl_->server.bind_to_port("127.0.0.1", port)) return false;
    impl_->port = port;
    return true;
}

std::string DevServer::baseUrl() const { return impl_->base(); }

void DevServer::listen() { impl_->server.listen_after_bind(); }

void DevServer::openTournaments() { impl_->tournaments = true; }

void DevServer::stop() {
    if (impl_->server.is_running()) impl_->server.stop();
}
