#pragma once
// The development game server: answers the game's commands ("api/<command>") from fixture
// files and serves the download files ("game/<path>"), on 127.0.0.1 only.
//
// A command's reply is the file "<fixtures>/<command>.json"; the text "${BASE}" in it is
// replaced by the server's own base address, so replies can point downloads back here.
// A command with a folder "<fixtures>/<command>/" answers its ".json" files one request
// after the other, in name order, and starts again after the last ("spin" plays a list
// of outcomes this way).
// An unknown command answers {"errorcode": 1, "value": "unknown command <command>"}.

#include <memory>
#include <string>

class DevServer {
public:
    DevServer(std::string fixturesDir, std::string downloadsDir);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Binds 127.0.0.1:port (0: any free port) without port sharing; false when the port
    // cannot be bound, with errno telling why.
    bool bind(int port);
    // "http://127.0.0.1:<port>/" once bound.
    std::string baseUrl() const;
    // Serves until stop() is called from another thread (or a signal handler's thread).
    void listen();
    void stop();
    // From now on every reply opens the tournaments: its "OpenMatch": false reads true, so
    // the login opens them and "enterscene" opens the machine with its "MatchInfo".
    void openTournaments();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
