/*
 * Turns the development server's fixture folder into replies of a loopback server, and builds the
 * host's command line for a play script. A JSON file directly in the folder becomes the standing
 * reply of the command it is named after, while a subfolder becomes a queue of replies used in
 * file name order. Built downloads are served under /game/.
 */
#include "DevelopmentFixtures.h"

#include <algorithm>
#include <filesystem>

#include "HostProcess.h"
#include "support/TestEnvironment.h"

namespace fs = std::filesystem;

// The search resumes after the inserted text, so a `to` that contains `from` is not expanded
// again: "aa" with "a" to "aa" gives "aaaa". `from` must not be empty, or the loop never ends.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

namespace {

const fs::path& fixtureDir() {
    static const fs::path dir = pf::test::sourceDir() + "tools/devserver/fixtures";
    return dir;
}

}  // namespace

std::string fixtureText(const std::string& name) { return readFile((fixtureDir() / name).string()); }

std::vector<std::string> fixtureFolderFiles(const std::string& command) {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(fixtureDir() / command))
        if (entry.path().extension() == ".json") files.push_back(entry.path().string());
    // Directory order is unspecified; sorting makes the number prefixes decide which reply is
    // queued first.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> spinFixtureFiles() { return fixtureFolderFiles("spin"); }

void serveDevelopmentFixtures(pf::test::LoopbackServer& server, int spinCycles) {
    for (const auto& entry : fs::directory_iterator(fixtureDir())) {
        const std::string command = entry.path().stem().string();
        if (entry.is_directory()) {
            // Applies to every subfolder, not just spin: two cycles of files A and B queue A, B,
            // A, B.
            for (int cycle = 0; cycle < spinCycles; ++cycle)
                for (const std::string& file : fixtureFolderFiles(command))
                    server.queueReply("/api/" + command, {200, readFile(file)});
            continue;
        }
        if (entry.path().extension() != ".json") continue;
        // The server's address is known only at run time, so the fixtures carry a placeholder for
        // it.
        const std::string body = replaceAll(readFile(entry.path().string()), "${BASE}", server.baseUrl());
        server.setReply("/api/" + command, {200, body});
    }
    const fs::path downloads = pf::test::binaryDir() + "devserver-downloads";
    for (const auto& entry : fs::recursive_directory_iterator(downloads)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), downloads).generic_string();
        server.setReply("/game/" + relative,
                        {200, readFile(entry.path().string()), "application/octet-stream"});
    }
}

std::string playArgs(const std::string& serverUrl, const std::string& play, const std::string& data) {
    return "--fast --server " + serverUrl + " --play " + pf::test::sourceDir() + play + " --data " + data;
}

std::vector<std::string> apiPaths(const std::vector<pf::test::LoopbackServer::Request>& requests) {
    std::vector<std::string> result;
    // Searching backwards from position 0 is a prefix test, which leaves out the /game/ downloads.
    for (const auto& request : requests)
        if (request.path.rfind("/api/", 0) == 0) result.push_back(request.path);
    return result;
}
