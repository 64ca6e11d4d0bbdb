// brannoch-devserver: the development game server on 127.0.0.1.
//   brannoch-devserver [--port N] [--fixtures DIR] [--downloads DIR] [--tournament]

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "DevServer.h"

namespace {

// Turns the command line into Options, binds a DevServer and serves on the main thread until
// SIGINT or SIGTERM stops it. Help is handled before parsing, so it wins even over bad options.
// The exit status is 0 after help or a normal stop, 1 when the port cannot be bound and 2 for bad
// options. The listening line is printed only once the port is bound.
constexpr char kUsage[] =
    "usage: brannoch-devserver [--port N] [--fixtures DIR] [--downloads DIR] [--tournament]\n"
    "  --port N         port on 127.0.0.1 to listen on (default 9090; 0: any free port)\n"
    "  --fixtures DIR   folder of the command replies, <command>.json (default: the built-in ones)\n"
    "  --downloads DIR  folder served below /game/ (default: the build's download files)\n"
    "  --tournament     open the tournaments: the login and the machine entry say so\n"
    "  --help           print this text and exit\n";

struct Options {
    // kUsage states this default as well; change both together.
    int port = 9090;
    std::string fixtures = DEVSERVER_FIXTURES;
    std::string downloads = DEVSERVER_DOWNLOADS;
    bool tournament = false;
};

// A signal handler receives only the signal number, so it reaches main's local server through this
// pointer.
DevServer* g_server = nullptr;

void onSignal(int) {
    // stop() only shuts the listening socket down, which is safe from a signal handler.
    if (g_server) g_server->stop();
}

// Accepts a whole decimal number from 0 to 65535 and leaves *port alone otherwise. `end` rejects
// "x" (nothing read) and "80x" (text left over); errno, cleared first, reveals a number too large
// for long.
bool parsePort(const char* text, int* port) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < 0 || value > 65535) return false;
    *port = static_cast<int>(value);
    return true;
}

// Reads the options into `options`; false on an unknown option or a missing or bad value.
bool parseOptions(int argc, char** argv, Options* options) {
    // Steps over an option and its value together. For "--tournament --port 80" the flag at 1 sets
    // i back to 0, and the step of 2 lands on "--port" at 2.
    for (int i = 1; i < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--tournament") {
            options->tournament = true;
            --i;  // a flag without a value
            continue;
        }
        // Comes before the names are compared, so a lone unknown word is refused here and one with
        // a word after it by the last branch.
        if (i + 1 >= argc) return false;
        if (arg == "--port") {
            if (!parsePort(argv[i + 1], &options->port)) return false;
        } else if (arg == "--fixtures") {
            options->fixtures = argv[i + 1];
        } else if (arg == "--downloads") {
            options->downloads = argv[i + 1];
        } else {
            return false;
        }
    }
    return true;
}

bool wantsHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (wantsHelp(argc, argv)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    Options options;
    if (!parseOptions(argc, argv, &options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    DevServer server(options.fixtures, options.downloads);
    if (!server.bind(options.port)) {
        // Saved at once, since later library calls may change errno. Zero means no system reason
        // was left.
        const int error = errno;
        std::fprintf(stderr, "cannot bind 127.0.0.1:%d: %s\n", options.port,
                     error ? std::strerror(error) : "unknown reason");
        return 1;
    }
    // Done before listen(), so the first reply already has the tournaments open.
    if (options.tournament) server.openTournaments();
    g_server = &server;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::printf("devserver: listening on %s\n", server.baseUrl().c_str());
    // listen() blocks and a piped stdout is buffered, so without the flush a waiting reader would
    // not see the address. With --port 0 this line tells which port was chosen.
    std::fflush(stdout);
    server.listen();
    return 0;
}
