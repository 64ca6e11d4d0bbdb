#pragma once
// Base of every screen and manager that talks to the game server. It sends commands as
// HTTP POST (the command's body, "&", the common parameters), shows the busy indicator
// while they run, keeps a record of each request so that a lost connection can be
// retried from a "RECONNECT" dialog, parses every reply once and hands only successful
// replies ("errorcode" 0) to the subclass's handleHttpMessage. It also downloads static
// files with HTTP GET.
//
// Timing: a reply to a request sent in step N is handled in a later step (N + 1 under
// lockstep), on the main thread; the delayed busy indicator is checked every step.
// Ownership: the handler holds one reference on each request in flight and on each
// reconnect dialog it opened; destroying it cancels its replies and downloads (no
// callback afterwards), gives back the indicator shares its pending requests took and
// closes its reconnect dialogs. Main thread only.
//
// What it shows goes through the interfaces this layer declares and the screens install:
// BusyIndicator, MessageDialogs, and gotoLoginScene's opener.

#include <rapidjson/document.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Net/MessageDetail.h"
#include "pf/base/Ref.h"
#include "pf/net/HttpRequest.h"

namespace pf::net {
class Downloader;
class HttpClient;
class HttpResponse;
struct DownloadTask;
}  // namespace pf::net

namespace pf {
class Node;
}  // namespace pf

class HttpMessageHandler {
public:
    // The errorcode handed to handleHttpErrorcode for a reply whose "errorcode" is missing
    // or not an integer.
    static constexpr int kMalformedErrorcode = INT_MIN;
    // Immediate retries of a failing download before handleHttpDownloadFailed.
    static constexpr int kMaxDownloadRetries = 3;
    // The only HTTP status a download succeeds with (another 2xx replaces no file).
    static constexpr long kDownloadSuccessStatus = 200;
    // The scene tag of the login scene, which receives unparsable replies as raw text.
    static constexpr int kLoginSceneTag = 1004;

    // Schedules the per-step check of delayed indicators (priority 0, never paused).
    HttpMessageHandler();
    // Cancels the replies still in flight and the downloads, gives back one indicator
    // share per pending request whose indicator was shown (unless dropped by a
    // forceHiddenHud since), closes the open reconnect dialogs and unschedules the check.
    virtual ~HttpMessageHandler();
    HttpMessageHandler(const HttpMessageHandler&) = delete;
    HttpMessageHandler& operator=(const HttpMessageHandler&) = delete;

    // Sends `body` to `url` without busy indicator (the record's hudTime is never due).
    void sendHttpMessage(const std::string& url, const std::string& body);
    // Sends `body` to `url` with the busy indicator: delay 0 shows it now (fading in with
    // `fade`); a delay above 0 shows it, fading in, at the first step at least `delay`
    // seconds of driven time later unless the reply came first; below 0 never. With
    // `hideOnReply` the reply gives back the share the indicator took (a delayed indicator
    // that never came took none).
    void sendHttpMessageWhileShowHUD(const std::string& url, const std::string& body, bool fade,
                                     bool hideOnReply, float delay);
    // Appends the record of a request to `url` (shows the indicator now for delay 0).
    void cacheMessage(const std::string& url, const std::string& body, bool hideOnReply, float delay,
                      bool fade);
    // Sends one POST to `url` tagged `tag`: the `length` bytes of `data`, "&" and the common
    // parameters, or the common parameters alone when there are no bytes. Enables the
    // client's cookie file first. The request counts as in flight until its reply.
    void sendNewHttpRequest(const std::string& url, const std::string& tag, const char* data,
                            unsigned int length);
    // The requests sent whose reply has not been handled yet.
    std::size_t getCurrentRunningRequestCount() const { return pendingMessages_.size(); }
    // The common parameters of every command, form-encoded in this order: a (the channel),
    // b (the app's version name), c (the player id, only when not empty), d=ANDROID, e=ZH.
    static std::string getCommonParams();
    // Removes the HTTP client's cookie file (its default one, in the writable directory)
    // under the client's cookie-file lock: later requests carry no cookies.
    static void deleteCookieFile();

    // Downloads `url` with GET to `savePath` (written to "<savePath>.part" and renamed on
    // success; the directory must exist). Succeeds only with status 200 and a complete
    // write; a failure is retried at once, at most kMaxDownloadRetries times, then
    // handleHttpDownloadFailed(url) runs. Cancelled with this handler.
    void downloadFile(const std::string& url, const std::string& savePath);

    // The reply entry of every command: finds its request and record, gives back the
    // record's indicator share when it asked for it, then dispatches: transport failure
    // to handleHttpError; an unparsable body to handleHttpRawMessage while the login
    // scene runs, else back to the login scene; "errorcode" 0 to handleHttpMessage; any
    // other (or a missing or non-integer one) to the error handling and handleHttpErrorcode.
    virtual void onHttpRequestComplete(pf::net::HttpClient* client, pf::net::HttpResponse* response);
    // A downloaded file is in place under its save path. Default: nothing.
    virtual void handleHttpDownloadMessage(const std::string& url);
    // A download failed after every retry; nothing was written under its save path.
    // Default: nothing.
    virtual void handleHttpDownloadFailed(const std::string& url);
    // The request of `record` failed in transport. Default: the "CONNECTION LOST" dialog
    // whose "RECONNECT" sends the record again (resendMessage); the indicator is left as is.
    virtual void handleHttpError(pf::net::HttpClient* client, pf::net::HttpResponse* response,
                                 MessageDetail& record);
    // A successful reply: `reply` is the parsed reply object ("errorcode" 0, the command's
    // payload under "value"), valid during the call only; `tag` is the request's URL.
    virtual void handleHttpMessage(pf::net::HttpClient* client, pf::net::HttpResponse* response,
                                   const rapidjson::Value& reply, const std::string& tag) = 0;
    // A reply that is not JSON while the login scene runs: `body` is its text, every byte;
    // `parseError` the parser's error code. Default: nothing.
    virtual void handleHttpRawMessage(pf::net::HttpClient* client, pf::net::HttpResponse* response,
                                      const std::string& body, const std::string& tag, int parseError);
    // A reply refused by the framework ("errorcode" not 0, or kMalformedErrorcode), after
    // its own handling (indicator share, "Oops" dialog): lets the sender leave its waiting
    // state. Default: nothing.
    virtual void handleHttpErrorcode(const std::string& tag, int errorcode);
    // An answer from the platform bridge instead of the server; `data`'s meaning is agreed
    // between caller and override. Default: nothing.
    virtual void handleFacebookMessage(void* data);

protected:
    // Opens the "CONNECTION LOST" dialog above the busy indicator, with the one button
    // "RECONNECT" running `resend`; the dialog is closed when this handler goes first.
    // Returns the dialog's node (null when none could be opened).
    pf::Node* showReconnectDialog(std::function<void()> resend);
    // Sends the request of `record` again: without indicator when it went without one,
    // otherwise with the indicator shown now and the record's fade and hide-on-reply. The
    // common parameters are built again (current player id).
    void resendMessage(const MessageDetail& record);

private:
    struct Download {
        std::string url;
        std::string savePath;
        int retries = 0;
    };

    void checkDelayedHuds();
    MessageDetail takeRecord(const std::string& key);
    void forgetRequest(pf::net::HttpRequest* request);
    void handleReplyBody(pf::net::HttpClient* client, pf::net::HttpResponse* response,
                         const MessageDetail& record);
    void handleUnparsableBody(pf::net::HttpClient* client, pf::net::HttpResponse* response,
                              const std::string& body, const std::string& tag, int parseError);
    void handleRefusedReply(const rapidjson::Value& reply, const std::string& tag, bool recordHidesOnReply,
                            std::optional<int> errorcode);
    void showServerErrorDialog(const rapidjson::Value& reply) const;
    pf::net::Downloader& downloader();
    void startDownload(const std::string& id);
    void onDownloadSucceeded(const pf::net::DownloadTask& task);
    void onDownloadFailed(const pf::net::DownloadTask& task, int code);

    pf::RefVector<pf::net::HttpRequest> runningRequests_;
    std::vector<MessageDetail> pendingMessages_;
    pf::RefVector<pf::Node> reconnectDialogs_;
    std::unique_ptr<pf::net::Downloader> downloader_;      // created by the first download
    std::unordered_map<std::string, Download> downloads_;  // by task identifier
    std::uint64_t nextDownloadId_ = 0;
};
