#pragma once
// A real HTTP server on 127.0.0.1 for tests: binds a free port, answers from scripted
// replies per path, and records every request so tests can assert exact bodies.
// Handlers run on the server's own threads; every accessor here is thread-safe.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pf::test {

class LoopbackServer {
public:
    struct Reply {
        Reply(int status_ = 200, std::string body_ = "", std::string contentType_ = "application/json",
              std::vector<std::pair<std::string, std::string>> headers_ = {})
            : status(status_),
              body(std::move(body_)),
              contentType(std::move(contentType_)),
              headers(std::move(headers_)) {}
        int status;
        std::string body;
        std::string contentType;
        std::vector<std::pair<std::string, std::string>> headers;
        long delayMs = 0;  // sent as "X-Game-Time-Delay-Ms" (held in game time under lockstep)
    };
    struct Request {
        std::string method;
        std::string path;
        std::string body;
        std::string contentType;
        std::string cookie;
    };

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // "http://127.0.0.1:<port>/".
    std::string baseUrl() const;
    int port() const { return port_; }
    // A loopback port that nothing listens on (for connection failures), held for the rest
    // of the process so that no other server takes it.
    static int unusedPort();

    // Every later request to `path` gets `reply` (the last set reply stays in force).
    void setReply(const std::string& path, Reply reply);
    // Queues replies for `path`, used one per request in order; then the standing reply.
    void queueReply(const std::string& path, Reply reply);
    // Unscripted paths answer 404.
    std::vector<Request> requests() const;
    std::vector<Request> requestsTo(const std::string& path) const;
    void clearRequests();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
};

}  // namespace pf::test
