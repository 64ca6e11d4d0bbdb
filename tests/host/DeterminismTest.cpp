// The same guest login twice under the virtual clock, against the development server:
// both runs must observe and log exactly the same things, byte for byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "DevServer.h"
#include "DevelopmentFixtures.h"
#include "HostProcess.h"
#include "support/TestEnvironment.h"

namespace fs = std::filesystem;

namespace {

struct GuestRun {
    HostRun host;       // exit status and the game's log
    std::string trace;  // the --trace file
};

// Starts the development server for the test's lifetime.
class DevelopmentServer {
public:
    DevelopmentServer() : server_(DEVSERVER_FIXTURES, DEVSERVER_DOWNLOADS) {
        bound_ = server_.bind(0);
        if (bound_) serving_ = std::thread([this] { server_.listen(); });
    }
    ~DevelopmentServer() {
        if (!bound_) return;
        server_.stop();
        serving_.join();
    }
    bool bound() const { return bound_; }
    std::string baseUrl() const { return server_.baseUrl(); }

private:
    DevServer server_;
    bool bound_ = false;
    std::thread serving_;
};

// One run of the guest login script in a fresh writable directory at `data`.
GuestRun runGuestLogin(const DevelopmentServer& server, const std::string& data, const std::string& trace) {
    fs::remove_all(data);
    fs::create_directories(data);
    GuestRun run;
    run.host = runHost(playArgs(server.baseUrl(), "tools/guest-login.play", data) + " --trace " + trace);
    run.trace = readFile(trace);
    return run;
}

TEST(Determinism, TwoGuestLoginsTraceAndLogTheSameBytes) {
    DevelopmentServer server;
    ASSERT_TRUE(server.bound());
    pf::test::TempDir dir;
    const std::string data = dir.path() + "data/";
    const GuestRun first = runGuestLogin(server, data, dir.path() + "first.trace");
    const GuestRun second = runGuestLogin(server, data, dir.path() + "second.trace");
    ASSERT_EQ(first.host.status, 0) << first.host.output;
    ASSERT_EQ(second.host.status, 0) << second.host.output;

    // The runs did log in: the trace holds the login and the lobby being handed over.
    EXPECT_NE(first.trace.find(R"("kind":"request","name":"api/login","body":"deviceId=headless-device&)"),
              std::string::npos)
        << first.trace;
    EXPECT_NE(first.trace.find(R"("kind":"request","name":"api/sceneinfo","body":"fieldID=1&)"),
              std::string::npos)
        << first.trace;
    EXPECT_EQ(first.trace.find(server.baseUrl()), std::string::npos) << "the trace names a port";
    EXPECT_EQ(first.trace.find(data), std::string::npos) << "the trace names a temporary path";

    EXPECT_EQ(first.trace, second.trace);
    EXPECT_EQ(first.host.output, second.host.output);
}

}  // namespace
