/*
 * Hands transfers from any thread to one detached thread that drives a curl multi handle. start
 * queues a handle under mutex_ and wakes the loop; run then moves queued handles into running_,
 * lets curl work, and calls the Done of those that ended. running_ is touched only on the network
 * thread and so needs no lock.
 */
#include "net/CurlWorker.h"

#include "pf/base/Config.h"

namespace pf::net {

CurlWorker& CurlWorker::instance() {
    static CurlWorker* worker = new CurlWorker;  // never destroyed: its thread outlives static destruction
    return *worker;
}

CurlWorker::CurlWorker() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    std::thread([this] { run(); }).detach();
}

void CurlWorker::applyCommonOptions(CURL* easy) {
    const Config& c = config();
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(c.httpConnectTimeout * 1000));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(c.httpTransferTimeout * 1000));
    // A 3xx response therefore ends the transfer and reaches Done like any other response.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for time-outs, which do not suit a process with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
}

void CurlWorker::start(CURL* easy, Done done) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.emplace_back(easy, std::move(done));
    }
    curl_multi_wakeup(multi_);
}

void CurlWorker::addPending(CURLM* multi) {
    // Swapping the queue out keeps the lock short: start never waits for curl.
    std::deque<std::pair<CURL*, Done>> added;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        added.swap(pending_);
    }
    for (auto& [easy, done] : added) {
        running_.emplace(easy, std::move(done));
        curl_multi_add_handle(multi, easy);
    }
}

void CurlWorker::finishDone(CURLM* multi) {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        // The handle and result are copied first because removing the handle invalidates the
        // message.
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        curl_multi_remove_handle(multi, easy);
        auto it = running_.find(easy);
        Done done = std::move(it->second);
        // The entry goes before the handle is cleaned up, since a later handle may get the same
        // address and its emplace would then be ignored.
        running_.erase(it);
        done(easy, result);
        curl_easy_cleanup(easy);
    }
}

void CurlWorker::run() {
    for (;;) {
        addPending(multi_);
        int active = 0;
        curl_multi_perform(multi_, &active);
        finishDone(multi_);
        // Sleeps until there is socket activity, a wakeup from start, or 100 ms have passed.
        curl_multi_poll(multi_, nullptr, 0, 100, nullptr);
    }
}

}  // namespace pf::net
