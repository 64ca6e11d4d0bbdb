#pragma once
// The HTTP client on libcurl. Transfers run on the network thread, concurrently; each
// response is delivered on the main thread, in the run-on-main queue: as transfers
// complete under the wall clock, in send order one step later under lockstep.
//
// Cookies: the cookie file is the only cookie store. Each transfer reads it at its start
// and writes it back at its end, both under getCookieFileMutex(); a file deleted under
// that lock therefore drops every cookie for later requests.
//
// Game-time delay (lockstep only): a response with the header "X-Game-Time-Delay-Ms: d"
// is delivered at the first step whose virtual time passes its send time + d.

#include <mutex>
#include <string>

namespace pf::net {

class HttpRequest;

class HttpClient {
public:
    static HttpClient* getInstance();

    // Retains `request` until its response is delivered; main thread. A POST carries the
    // application/x-www-form-urlencoded content type; redirects are not followed; only
    // http and https URLs are fetched (another scheme fails at once as a network error).
    void send(HttpRequest* request);

    // Enables the cookie file: `path`, or the writable path + "cookies.txt" when null.
    void enableCookies(const char* path);
    // Full path of the cookie file; empty while cookies are disabled.
    std::string getCookieFilename() const;
    std::mutex& getCookieFileMutex() { return cookieMutex_; }

private:
    HttpClient() = default;

    mutable std::mutex stateMutex_;
    std::string cookieFile_;
    std::mutex cookieMutex_;
};

}  // namespace pf::net
