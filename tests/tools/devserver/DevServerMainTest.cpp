// The development game server as a user starts it: its options, its usage text, and a
// port that is already taken.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "HostProcess.h"

namespace {

// A socket listening on a free loopback port with SO_REUSEPORT, as a second server
// sharing the port would open it. Closed on destruction.
class TakenPort {
public:
    // The address keeps port 0, so bind() picks a free port and getsockname() reads back which
    // one. ADD_FAILURE records a failure without leaving the constructor.
    TakenPort() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // Must be set before bind(). Linux lets two sockets share a port only when both ask for
        // it, so a server that also turned sharing on would start here instead of being refused.
        setsockopt(fd_, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd_, 1) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            ADD_FAILURE() << "cannot open a listening socket";
        port_ = ntohs(address.sin_port);
    }
    ~TakenPort() { close(fd_); }
    TakenPort(const TakenPort&) = delete;
    TakenPort& operator=(const TakenPort&) = delete;
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// `taken` lives until the end of the test, so the port stays occupied for the whole run. Status 1
// is main's exit for a failed bind, and the reason in the text is errno's message, which has to
// survive from bind() to the print.
TEST(DevServer, APortInUseIsRefusedWithTheReason) {
    TakenPort taken;
    const HostRun run = runProgram(DEVSERVER_EXE, "--tournament --port " + std::to_string(taken.port()));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(contains(
        run.output, "cannot bind 127.0.0.1:" + std::to_string(taken.port()) + ": Address already in use"))
        << run.output;
    EXPECT_FALSE(contains(run.output, "listening")) << run.output;
}

TEST(DevServer, OptionsAreCheckedAndHelpPrintsTheUsage) {
    struct Case {
        const char* args;
        int status;
    };
    // No case gets as far as binding, so each run ends by itself. "--port 80 --help" succeeds
    // because help is looked for before the options are parsed; "--port 80 --tournament x" fails
    // because the flag takes no value, which leaves "x" as an option of its own.
    const Case cases[] = {
        {"--help", 0},
        {"--port 80 --help", 0},
        {"--bogus", 2},
        {"--port", 2},
        {"--port x", 2},
        {"--port 70000", 2},
        {"--fixtures", 2},
        {"extra", 2},
        {"--tournament --help", 0},
        {"--tournament --port 70000", 2},
        {"--port 80 --tournament x", 2},
    };
    for (const Case& c : cases) {
        const HostRun run = runProgram(DEVSERVER_EXE, c.args);
        EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.output;
        // Help goes to stdout and a refused option to stderr with the same text, so one check fits
        // both only while the run's output holds both streams.
        EXPECT_TRUE(contains(run.output, "usage: brannoch-devserver [--port N]")) << c.args;
        EXPECT_TRUE(contains(run.output, "--downloads DIR")) << c.args;
        EXPECT_TRUE(contains(run.output, "--tournament")) << c.args;
    }
}

}  // namespace
