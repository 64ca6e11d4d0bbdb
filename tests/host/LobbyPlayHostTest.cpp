// The lobby through the desktop host: after the guest login the lobby lists the server's
// machines, a tap on a machine without its package offers the download, shows the progress
// and then enters the machine; a few spins; back to the lobby; a machine locked by level
// only unfolds its level bubble. Observed through the log, the server and the trace.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DevelopmentFixtures.h"
#include "HostProcess.h"
#include "support/TestEnvironment.h"

namespace {

// The trace lines after the last line that contains `marker`.
std::string traceAfterLast(const std::string& trace, const std::string& marker) {
    const std::size_t at = trace.rfind(marker);
    return at == std::string::npos ? "" : trace.substr(trace.find('\n', at) + 1);
}

TEST(HostLobbyPlay, ADownloadFromTheLobbyThenPlayHomeAndALockedMachine) {
    pf::test::LoopbackServer server;
    serveDevelopmentFixtures(server);
    // The only machine this play enters is the second.
    server.setReply("/api/enterscene", {200, fixtureText("enterscene-2.json")});
    pf::test::TempDir data;
    const std::string tracePath = data.path() + "lobby.trace";
    const HostRun run =
        runHost(playArgs(server.baseUrl(), "tests/host/lobby.play", data.path()) + " --trace " + tracePath);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string trace = readFile(tracePath);

    // The lobby lists the five machines of the login reply, their icons named by machine.
    EXPECT_NE(run.output.find("HomeLayer: lobby with 5 machines"), std::string::npos);
    for (int id = 1; id <= 5; ++id)
        EXPECT_NE(run.output.find("Button name=\"sceneIcon" + std::to_string(id) + "\""), std::string::npos)
            << id;

    // The download: progress events, the package, its version; then the entry with it.
    EXPECT_NE(trace.find(R"("kind":"download","name":"Game2/Game2.zip","ok":true)"), std::string::npos);
    EXPECT_NE(trace.find(R"("kind":"event","name":"NOTIFICATION_SCENE_DOWNLOAD_PROGRESS")"),
              std::string::npos);
    EXPECT_TRUE(std::filesystem::is_regular_file(data.path() + "Download/GameRes/Game2/GameLayer.csb"));
    EXPECT_EQ(readFile(data.path() + "Download/GameRes/Game2/version"), "1.0.0");
    const std::string common = kGuestCommonParams;
    const auto entries = server.requestsTo("/api/enterscene");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].body, "sceneid=2&sceneversion=1.0.0&fieldID=1&" + common);
    const auto spins = server.requestsTo("/api/spin");
    ASSERT_EQ(spins.size(), 3u);
    EXPECT_EQ(spins[0].body.rfind("sceneId=2&", 0), 0u) << spins[0].body;
    EXPECT_NE(run.output.find("spins 3:"), std::string::npos) << run.output;

    // Home again, the locked machine's tap plays the button sound and asks the server nothing.
    const std::string home = traceAfterLast(trace, R"("kind":"scene","name":"Scene")");
    ASSERT_FALSE(home.empty());
    EXPECT_NE(home.find(R"("kind":"sound","name":"Music/Common/ButtonPressed.mp3","op":"playEffect")"),
              std::string::npos)
        << home;
    EXPECT_EQ(home.find(R"("name":"api/enterscene")"), std::string::npos) << home;
    EXPECT_EQ(server.requestsTo("/api/enterscene").size(), 1u);
}

}  // namespace
