/*
 * Sends requests on the network thread and delivers their responses on the main thread. send packs
 * all a transfer needs into a Transfer, whose ownership passes to the completion closure and from
 * there to deliver, which calls the callback and drops the references. The curl callbacks fill the
 * response directly while the transfer runs. With a cookie file set, cookies are loaded before the
 * start and merged back at the end, both under cookieMutex_, so parallel transfers do not
 * overwrite each other's changes.
 */
#include "pf/net/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>

#include "net/CookieFile.h"
#include "net/CurlWorker.h"
#include "pf/base/Background.h"
#include "pf/base/Clock.h"
#include "pf/base/Config.h"
#include "pf/base/Trace.h"
#include "pf/net/HttpRequest.h"
#include "pf/net/HttpResponse.h"

namespace pf::net {
namespace {

constexpr const char* kDelayHeader = "x-game-time-delay-ms:";

// What the network thread needs of one transfer; the request and response Refs are only
// retained and released on the main thread.
struct Transfer {
    HttpRequest* request = nullptr;
    HttpResponse* response = nullptr;
    AsyncResults::Ticket ticket = 0;
    // curl does not copy the data given as CURLOPT_POSTFIELDS, so the body must stay here
    // unchanged until the transfer ends.
    std::vector<char> body;
    curl_slist* headers = nullptr;
    std::string cookieFile;
    // The lines exactly as loaded; receivedCookies subtracts them from what curl holds at the end.
    std::set<std::string> cookiesSent;
    double delaySeconds = 0;
    char errorText[CURL_ERROR_SIZE] = {};
};

// curl calls this once per chunk, so the data is appended; returning less than the full size would
// abort the transfer.
size_t appendBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    transfer->response->getResponseData()->insert(transfer->response->getResponseData()->end(), data,
                                                  data + size * count);
    return size * count;
}

size_t appendHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t n = size * count;
    transfer->response->getResponseHeader()->insert(transfer->response->getResponseHeader()->end(), data,
                                                    data + n);
    std::string line(data, n);
    std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return std::tolower(c); });
    // The line was lowered above, so any spelling of the header matches. "X-Game-Time-Delay-Ms:
    // 250" gives 0.25 seconds, a value that is not a number gives 0, and the last such header
    // wins.
    if (line.rfind(kDelayHeader, 0) == 0)
        transfer->delaySeconds = std::atof(line.c_str() + std::strlen(kDelayHeader)) / 1000.0;
    return n;
}

const char* methodName(HttpRequest::Type type) {
    switch (type) {
        case HttpRequest::Type::GET:
            return "GET";
        case HttpRequest::Type::POST:
            return "POST";
        case HttpRequest::Type::PUT:
            return "PUT";
        case HttpRequest::Type::DELETE:
            return "DELETE";
    }
    // Reached only by a value outside the enum.
    return "GET";
}

void loadCookies(CURL* easy, Transfer& transfer, std::mutex& mutex) {
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");  // enables the cookie engine with no file of curl's own
    // The same mutex guards the merge in send's completion closure, which runs on the network
    // thread.
    std::lock_guard<std::mutex> lock(mutex);
    for (const auto& line : CookieFile::read(transfer.cookieFile)) {
        transfer.cookiesSent.insert(line);
        curl_easy_setopt(easy, CURLOPT_COOKIELIST, line.c_str());
    }
}

// Cookies the server set or changed in this transfer.
std::vector<std::string> receivedCookies(CURL* easy, const Transfer& transfer) {
    std::vector<std::string> lines;
    curl_slist* list = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_COOKIELIST, &list) != CURLE_OK) return lines;
    // Lines are compared as whole text, so a cookie with a new value or expiry counts as received
    // while an untouched one is left out.
    for (curl_slist* item = list; item; item = item->next)
        if (!transfer.cookiesSent.count(item->data)) lines.emplace_back(item->data);
    curl_slist_free_all(list);
    return lines;
}

// Drops the two references taken in send, whether or not there is a callback. The request and
// response must stay valid during the callback, so the releases come after it.
void deliver(std::unique_ptr<Transfer> transfer) {
    HttpRequest* request = transfer->request;
    HttpResponse* response = transfer->response;
    if (request->getCallback()) {
        Trace::reply(request->getUrl(), static_cast<int>(response->getResponseCode()));
        request->getCallback()(HttpClient::getInstance(), response);
    }
    response->release();
    request->release();
}

}  // namespace

HttpClient* HttpClient::getInstance() {
    static HttpClient* client = new HttpClient;  // never destroyed: transfers may outlive static destruction
    return client;
}

void HttpClient::enableCookies(const char* path) {
    std::lock_guard<std::mutex> lock(stateMutex_);
    // A null path selects cookies.txt in the writable directory. Transfers already started keep
    // the file name they copied in send.
    cookieFile_ = path ? std::string(path) : withTrailingSlash(config().writablePath) + "cookies.txt";
}

std::string HttpClient::getCookieFilename() const {
    std::lock_guard<std::mutex> lock(stateMutex_);
    return cookieFile_;
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    // Lets the caller release the request right after send; deliver gives this reference back.
    request->retain();
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->response = new HttpResponse(request);
    transfer->ticket = AsyncResults::begin();
    transfer->body = request->getRequestData();
    if (Trace::enabled())
        Trace::request(request->getUrl(), std::string(transfer->body.begin(), transfer->body.end()));
    transfer->cookieFile = getCookieFilename();

    CURL* easy = curl_easy_init();
    CurlWorker::applyCommonOptions(easy);
    curl_easy_setopt(easy, CURLOPT_URL, request->getUrl().c_str());
    // This sets only the method word. Whether a body is sent depends on the options below, so a
    // PUT or DELETE with data needs POSTFIELDS as well.
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, methodName(request->getRequestType()));
    if (request->getRequestType() == HttpRequest::Type::POST || !transfer->body.empty()) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->body.size()));
    }
    if (request->getRequestType() == HttpRequest::Type::GET && transfer->body.empty())
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // curl keeps a pointer to this list without copying it, so it is freed only when the transfer
    // has ended.
    for (const auto& header : request->getHeaders())
        transfer->headers = curl_slist_append(transfer->headers, header.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, appendHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    if (!transfer->cookieFile.empty()) loadCookies(easy, *transfer, cookieMutex_);

    // std::function needs a copyable closure, which rules out capturing a unique_ptr; the raw
    // pointer becomes owned again at the top of the closure.
    Transfer* raw = transfer.release();
    CurlWorker::instance().start(easy, [this, raw](CURL* handle, CURLcode result) {
        std::unique_ptr<Transfer> done(raw);
        long code = 0;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &code);
        // A 204 succeeds, while a 404 that curl transferred without trouble fails with the text
        // "HTTP status 404".
        const bool ok = result == CURLE_OK && code >= 200 && code <= 299;
        std::string error;
        if (result != CURLE_OK)
            error = done->errorText[0] ? done->errorText : curl_easy_strerror(result);
        else if (!ok)
            error = "HTTP status " + std::to_string(code);
        // When curl failed the code is reported as 0, even if a status line had already arrived.
        done->response->setResult(ok, result == CURLE_OK ? code : 0, std::move(error));
        if (!done->cookieFile.empty()) {
            std::lock_guard<std::mutex> lock(cookieMutex_);
            // Must happen inside this closure, because the worker cleans up the handle, and the
            // cookies in it, as soon as the closure returns.
            const auto received = receivedCookies(handle, *done);
            if (!received.empty()) CookieFile::merge(done->cookieFile, received);
        }
        curl_slist_free_all(done->headers);
        done->headers = nullptr;
        // The server's requested delay counts only in lockstep on the virtual clock; otherwise the
        // reply is due without one.
        const double delay = Clock::isVirtual() && config().lockstep ? done->delaySeconds : 0;
        const AsyncResults::Ticket ticket = done->ticket;
        // The extra shared_ptr makes the closure copyable although Transfer has a single owner.
        // The ticket was copied out first because done is empty after the move.
        auto shared = std::make_shared<std::unique_ptr<Transfer>>(std::move(done));
        AsyncResults::complete(
            ticket, [shared] { deliver(std::move(*shared)); }, delay);
    });
}

}  // namespace pf::net
