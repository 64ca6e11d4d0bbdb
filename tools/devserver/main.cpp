// brannoch-devserver: the development game server on 127.0.0.1.
//   brannoch-devserver [--port N] [--fixtures DIR] [--downloads DIR]

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "DevServer.h"

namespace {

DevServer* g_server = nullptr;

void onSignal(int) {
    // stop() only shuts the listening socket down, which is safe from a signal handler.
    if (g_server) g_server->stop();
}

}  // namespace

int main(int argc, char** argv) {
    int port = 9090;
    std::string fixtures = DEVSERVER_FIXTURES;
    std::string downloads = DEVSERVER_DOWNLOADS;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--port")
            port = std::atoi(argv[i + 1]);
        else if (arg == "--fixtures")
            fixtures = argv[i + 1];
        else if (arg == "--downloads")
            downloads = argv[i + 1];
        else {
            std::fprintf(stderr, "usage: brannoch-devserver [--port N] [--fixtures DIR] [--downloads DIR]\n");
            return 2;
        }
    }
    DevServer server(fixtures, downloads);
    if (!server.bind(port)) {
        std::fprintf(stderr, "devserver: cannot bind 127.0.0.1:%d\n", port);
        return 1;
    }
    g_server = &server;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::printf("devserver: listening on %s\n", server.baseUrl().c_str());
    std::fflush(stdout);
    server.listen();
    return 0;
}
