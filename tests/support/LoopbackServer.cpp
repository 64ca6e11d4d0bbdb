/*
 * Runs a small HTTP server on a background thread and answers from replies scripted by the test.
 * Each request is recorded first and then answered with the next queued reply for its path, else
 * the standing reply, else a 404. The test thread and the server's threads share the scripts and
 * the record, so both go through one mutex. The constructor binds the port before starting the
 * thread, and the destructor stops the server and joins the thread before the shared state goes
 * away.
 */
#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <deque>
#include <thread>

namespace pf::test {

struct LoopbackServer::Impl {
    httplib::Server server;
    std::thread thread;
    // Guards standing, queued and requests. It is not recursive, so a method holding it must not
    // call another that locks it.
    mutable std::mutex mutex;
    std::map<std::string, Reply> standing;
    std::map<std::string, std::deque<Reply>> queued;
    std::vector<Request> requests;

    // Takes the lock itself, so the caller must not hold it. With two replies queued and one
    // standing, requests 1 and 2 get the queued ones and every later request the standing one.
    Reply replyFor(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex);
        auto q = queued.find(path);
        // A used-up queue stays in the map, so finding the path is not enough.
        if (q != queued.end() && !q->second.empty()) {
            Reply r = q->second.front();
            q->second.pop_front();
            return r;
        }
        auto s = standing.find(path);
        if (s != standing.end()) return s->second;
        Reply missing;
        missing.status = 404;
        missing.body = "not found";
        missing.contentType = "text/plain";
        return missing;
    }

    void handle(const httplib::Request& req, httplib::Response& res) {
        {
            // The lock ends with this block because replyFor() locks again. Recording comes before
            // answering, so a client that has its response can rely on the request being listed.
            std::lock_guard<std::mutex> lock(mutex);
            requests.push_back({req.method, req.path, req.body, req.get_header_value("Content-Type"),
                                req.get_header_value("Cookie")});
        }
        const Reply reply = replyFor(req.path);
        res.status = reply.status;
        for (const auto& [name, value] : reply.headers) res.set_header(name, value);
        // The delay is only announced in a header; the server itself does not wait.
        if (reply.delayMs > 0) res.set_header("X-Game-Time-Delay-Ms", std::to_string(reply.delayMs));
        res.set_content(reply.body, reply.contentType.c_str());
    }
};

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { impl_->handle(req, res); };
    impl_->server.Get(".*", handler);
    impl_->server.Post(".*", handler);
    impl_->server.Put(".*", handler);
    impl_->server.Delete(".*", handler);
    // One request per connection, so stopping never waits for an idle keep-alive connection.
    impl_->server.set_keep_alive_max_count(1);
    // Done on the calling thread, so the port is known to baseUrl() as soon as the constructor
    // returns.
    port_ = impl_->server.bind_to_any_port("127.0.0.1");
    // The socket listens from bind on, so connections queue until the accept loop runs.
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
}

LoopbackServer::~LoopbackServer() {
    // stop() before the accept loop has started would leave listen_after_bind waiting.
    while (!impl_->server.is_running()) std::this_thread::yield();
    impl_->server.stop();
    // The thread uses impl_, so it must have ended before the members are destroyed.
    if (impl_->thread.joinable()) impl_->thread.join();
}

int LoopbackServer::unusedPort() {
    // The socket stays bound and never listens until the process ends: connecting is
    // refused, and no server of a test running alongside can be given the port meanwhile.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which lets the system choose a free one; getsockname() then reads back
    // which it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

std::string LoopbackServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

void LoopbackServer::setReply(const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Replaces an earlier standing reply, but replies still queued for the path are used first.
    impl_->standing[path] = std::move(reply);
}

void LoopbackServer::queueReply(const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->queued[path].push_back(std::move(reply));
}

std::vector<LoopbackServer::Request> LoopbackServer::requests() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Returns a copy made under the lock, so the caller can go through it while the server records
    // more.
    return impl_->requests;
}

std::vector<LoopbackServer::Request> LoopbackServer::requestsTo(const std::string& path) const {
    std::vector<Request> out;
    // requests() does the locking; taking the mutex here as well would deadlock.
    for (const auto& r : requests())
        if (r.path == path) out.push_back(r);
    return out;
}

void LoopbackServer::clearRequests() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Forgets the recorded requests only; scripted replies stay in force.
    impl_->requests.clear();
}

}  // namespace pf::test
