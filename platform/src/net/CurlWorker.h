#pragma once
// The one network thread: drives libcurl's multi interface so that every transfer of the
// HTTP client and the downloader runs concurrently. Internal to the platform layer.

#include <curl/curl.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace pf::net {

class CurlWorker {
public:
    // Called on the network thread when the transfer has ended, with curl's result; the
    // handle is removed from the multi handle first and then cleaned up after the call.
    using Done = std::function<void(CURL* easy, CURLcode result)>;

    // The process's worker, started on first use and never stopped (its thread is detached).
    static CurlWorker& instance();

    // Takes ownership of `easy` and starts it on the network thread. Any thread.
    void start(CURL* easy, Done done);

    // Sets what every transfer shares: time-outs from Config, http and https only, no redirects.
    static void applyCommonOptions(CURL* easy);

private:
    CurlWorker();
    void run();
    void addPending(CURLM* multi);
    void finishDone(CURLM* multi);

    std::mutex mutex_;
    std::deque<std::pair<CURL*, Done>> pending_;
    std::unordered_map<CURL*, Done> running_;
    CURLM* multi_ = nullptr;
};

}  // namespace pf::net
