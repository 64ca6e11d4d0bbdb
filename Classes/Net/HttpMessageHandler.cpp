/*
 * Sends game commands as HTTP POSTs, matches replies to the records kept at sending time and
 * routes the parsed results to overridable handlers, beside a separate download path. cacheMessage
 * records a command, then sendNewHttpRequest sends it with its URL as tag; onHttpRequestComplete
 * uses that tag to take the record out, which settles its indicator share, and then dispatches. A
 * transport failure goes by default through showReconnectDialog to resendMessage, which starts the
 * cycle again. Downloads run from downloadFile to onDownloadSucceeded or onDownloadFailed, keyed
 * by a counter. Several callbacks capture the handler itself, so its destructor has to detach
 * them.
 */
#include "Net/HttpMessageHandler.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>

#include "Bridge/PlatformSupport.h"
#include "BuildSettings.h"
#include "Model/User.h"
#include "Net/BusyIndicator.h"
#include "Net/MessageDialogs.h"
#include "Net/ServerAddress.h"
#include "Utils/HttpPostParams.h"
#include "Utils/Language.h"
#include "Utils/TimeUtil.h"
#include "pf/base/JsonParse.h"
#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"
#include "pf/net/Downloader.h"
#include "pf/net/HttpClient.h"
#include "pf/net/HttpResponse.h"
#include "pf/scene/Director.h"
#include "pf/scene/Scene.h"
#include "pf/scene/Scheduler.h"

namespace {

// Passed to logAssert as the place of a report. These are fixed values, so moving code in this
// file leaves the logged place unchanged.
constexpr char kSourceFile[] = "Classes/Net/HttpMessageHandler";
constexpr int kParseErrorLine = 108;
constexpr int kWriteFailedLine = 262;
// Longest indicator delay honoured, in milliseconds (about 30 years): keeps the
// conversion of absurd delays defined.
constexpr double kMaxHudDelayMs = 1e12;

std::uint64_t nowMillis() {
    return static_cast<std::uint64_t>(TimeUtil::getInstance()->getCurrentMillTime());
}

// Turns a delay into an absolute time: at 10000 ms, a delay of 1.5 s is due at 11500. Callers pass
// only delays above 0, as a negative one could not be converted to the unsigned type.
std::uint64_t dueTime(float delaySeconds) {
    const double delayMs = std::min(static_cast<double>(delaySeconds) * 1000, kMaxHudDelayMs);
    return nowMillis() + static_cast<std::uint64_t>(delayMs);
}

// The integer "errorcode" of a reply object; none when it is missing or not an integer.
std::optional<int> readErrorcode(const rapidjson::Value& reply) {
    // RapidJSON allows FindMember on objects only, so a reply such as [1] must be turned away
    // first.
    if (!reply.IsObject()) return std::nullopt;
    const auto member = reply.FindMember("errorcode");
    // IsInt is strict: 0 passes, while "0", 0.0 and numbers outside the int range give none, which
    // handleReplyBody treats as a refused reply.
    if (member == reply.MemberEnd() || !member->value.IsInt()) return std::nullopt;
    return member->value.GetInt();
}

// The text "value" of a reply object, or none.
std::optional<std::string> readErrorText(const rapidjson::Value& reply) {
    if (!reply.IsObject()) return std::nullopt;
    const auto member = reply.FindMember("value");
    if (member == reply.MemberEnd() || !member->value.IsString()) return std::nullopt;
    // The explicit length keeps text after an escaped zero character, where a plain C string would
    // end.
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

bool loginSceneRunning() {
    // No scene may be running yet, hence the null test before the tag is read.
    const pf::Scene* running = pf::Director::getInstance()->getRunningScene();
    return running && running->getTag() == HttpMessageHandler::kLoginSceneTag;
}

}  // namespace

HttpMessageHandler::HttpMessageHandler() {
    // The handler is the scheduler's target, which is how the destructor finds this entry again to
    // remove it.
    pf::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false,
                                                                [this](float) { checkDelayedHuds(); });
}

HttpMessageHandler::~HttpMessageHandler() {
    // The client may still be working on these requests, and their callbacks capture this handler.
    // Clearing the callbacks first keeps a late reply from reaching a destroyed object.
    for (pf::net::HttpRequest* request : runningRequests_) request->setResponseCallback(nullptr);
    runningRequests_.clear();
    for (const MessageDetail& record : pendingMessages_)
        if (record.hudShown) BusyIndicator::get()->releaseShare(record.hudGeneration);
    pendingMessages_.clear();
    // The copy keeps the dialogs referenced while they are closed, and the member list is emptied
    // first, so nothing that runs during close() finds them still listed.
    const pf::RefVector<pf::Node> dialogs = reconnectDialogs_;
    reconnectDialogs_.clear();
    for (pf::Node* dialog : dialogs) MessageDialogs::get()->close(dialog);
    pf::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

void HttpMessageHandler::sendHttpMessage(const std::string& url, const std::string& body) {
    // The delay of -1 makes cacheMessage store kNever, which later tells resendMessage to send
    // again without an indicator.
    cacheMessage(url, body, false, -1, false);
    sendNewHttpRequest(url, url, body.data(), static_cast<unsigned int>(body.size()));
}

void HttpMessageHandler::sendHttpMessageWhileShowHUD(const std::string& url, const std::string& body,
                                                     bool fade, bool hideOnReply, float delay) {
    cacheMessage(url, body, hideOnReply, delay, fade);
    sendNewHttpRequest(url, url, body.data(), static_cast<unsigned int>(body.size()));
}

// Sets hudTime by the delay: 0 takes a share now and leaves hudTime at 0, 2 stores the present
// time plus 2000 ms, and a negative value (or NaN, which fails both comparisons) stores kNever.
void HttpMessageHandler::cacheMessage(const std::string& url, const std::string& body, bool hideOnReply,
                                      float delay, bool fade) {
    MessageDetail record;
    record.key = url;
    record.url = url;
    record.params = body;
    record.hideHudOnReply = hideOnReply;
    record.hudDelay = delay;
    record.fadeHud = fade;
    if (delay == 0) {
        // The generation is kept with the record so that a share already dropped by forceHiddenHud
        // is not given back a second time.
        record.hudGeneration = BusyIndicator::get()->showHud(fade);
        record.hudShown = true;
    } else {
        record.hudTime = delay > 0 ? dueTime(delay) : MessageDetail::kNever;
    }
    pendingMessages_.push_back(std::move(record));
}

// Adds no record itself. A caller that skips cacheMessage gets an empty record at reply time, so
// no share is released for it and resendMessage declines to repeat it.
void HttpMessageHandler::sendNewHttpRequest(const std::string& url, const std::string& tag, const char* data,
                                            unsigned int length) {
    const std::string common = getCommonParams();
    // A body "x=1" becomes "x=1&a=..."; null data or length 0 leaves out the "&" as well.
    const std::string body = data && length ? std::string(data, length) + "&" + common : common;
    auto* request = new pf::net::HttpRequest();
    request->setUrl(url);
    request->setRequestType(pf::net::HttpRequest::Type::POST);
    request->setRequestData(body.data(), body.size());
    request->setResponseCallback([this](pf::net::HttpClient* client, pf::net::HttpResponse* response) {
        onHttpRequestComplete(client, response);
    });
    request->setTag(tag);
    auto* client = pf::net::HttpClient::getInstance();
    client->enableCookies(nullptr);
    client->send(request);
    // The list takes its own reference before the one from new is released; in the reverse order
    // the request could be freed too early.
    runningRequests_.pushBack(request);
    request->release();
}

std::string HttpMessageHandler::getCommonParams() {
    HttpPostParamList params{{"a", GAME_CHANNEL}, {"b", PlatformSupport::getAppVersionName()}};
    // Read at each call, so a resent command carries the player id of that moment, not the one it
    // was first sent with.
    const std::string userId = User::getInstance()->getUserId();
    if (!userId.empty()) params.emplace_back("c", userId);
    params.emplace_back("d", "ANDROID");
    params.emplace_back("e", "ZH");
    return BuildHttpPostParams(params);
}

void HttpMessageHandler::deleteCookieFile() {
    auto* client = pf::net::HttpClient::getInstance();
    // Done before the name is asked for, as before each POST, so the path is that of the cookie
    // file the requests use.
    client->enableCookies(nullptr);
    const std::string path = client->getCookieFilename();
    std::lock_guard<std::mutex> lock(client->getCookieFileMutex());
    auto* files = pf::FileUtils::getInstance();
    if (files->isFileExist(path)) files->removeFile(path);
}

void HttpMessageHandler::downloadFile(const std::string& url, const std::string& savePath) {
    // A counter instead of the URL identifies the task, so two downloads of the same URL keep
    // separate entries and retry counts.
    const std::string id = std::to_string(++nextDownloadId_);
    // The entry must exist before startDownload, which looks it up with at() and would throw
    // otherwise.
    downloads_[id] = Download{url, savePath, 0};
    startDownload(id);
}

void HttpMessageHandler::onHttpRequestComplete(pf::net::HttpClient* client, pf::net::HttpResponse* response) {
    if (!response) {
        pf::log("HttpResponse is null");
        return;
    }
    pf::net::HttpRequest* request = response->getHttpRequest();
    const std::string tag = request ? request->getTag() : std::string();
    // The tag has been copied by now, since this call drops the handler's reference to the
    // request.
    forgetRequest(request);
    // Taking the record out before dispatch means the handlers run with the request no longer
    // counted as pending and its share already settled. They may send the same URL again without
    // meeting the old record.
    MessageDetail record = takeRecord(tag);
    if (!response->isSucceed()) {
        pf::log("HttpResponse failed");
        pf::log("error buffer: %s", response->getErrorBuffer().c_str());
        pf::log("response code = %d", static_cast<int>(response->getResponseCode()));
        handleHttpError(client, response, record);
        return;
    }
    handleReplyBody(client, response, record);
}

void HttpMessageHandler::handleHttpDownloadMessage(const std::string& url) { (void)url; }

void HttpMessageHandler::handleHttpDownloadFailed(const std::string& url) { (void)url; }

void HttpMessageHandler::handleHttpError(pf::net::HttpClient* client, pf::net::HttpResponse* response,
                                         MessageDetail& record) {
    (void)client;
    (void)response;
    // The button may be pressed long after this call returns, when the caller's record is gone, so
    // the callback owns a copy.
    const MessageDetail copy = record;
    showReconnectDialog([this, copy] { resendMessage(copy); });
}

void HttpMessageHandler::handleHttpRawMessage(pf::net::HttpClient* client, pf::net::HttpResponse* response,
                                              const std::string& body, const std::string& tag,
                                              int parseError) {
    (void)client;
    (void)response;
    (void)body;
    (void)tag;
    (void)parseError;
}

void HttpMessageHandler::handleHttpErrorcode(const std::string& tag, int errorcode) {
    (void)tag;
    (void)errorcode;
}

void HttpMessageHandler::handleFacebookMessage(void* data) { (void)data; }

pf::Node* HttpMessageHandler::showReconnectDialog(std::function<void()> resend) {
    const Language* language = Language::sharedLanguage();
    // The dialog's own callback forgets it; the holder learns its node once it is open.
    auto opened = std::make_shared<pf::Node*>(nullptr);
    MessageDialogs::Message message;
    message.message =
        language->getStringByKey("Oops,the connection was lost.\nPlease click below to reconnect.");
    message.title = language->getStringByKey("CONNECTION LOST");
    // The callback is built before the dialog exists, so it reads the node through the shared
    // holder filled in below. The dialog leaves the list before resend runs, so the destructor
    // will not close one that is already closing after its button press.
    message.onConfirm = [this, opened, resend = std::move(resend)] {
        reconnectDialogs_.eraseObject(*opened);
        resend();
    };
    message.confirmTitle = language->getStringByKey("RECONNECT");
    message.hideCloseButton = true;
    // One above the indicator, which may still be up after a failed request and would otherwise
    // cover the button.
    message.localZOrder = BusyIndicator::kZOrder + 1;
    pf::Node* dialog = MessageDialogs::get()->openMessage(message);
    if (!dialog) return nullptr;
    *opened = dialog;
    // Runs from the end because erasing shifts only later entries, which were visited already;
    // with three dialogs the order is 2, 1, 0. Without this sweep, the list's references would
    // keep dialogs of past scenes alive. The new dialog is added afterwards.
    for (std::size_t i = reconnectDialogs_.size(); i-- > 0;)
        if (!reconnectDialogs_.at(i)->getParent()) reconnectDialogs_.erase(i);  // closed with their scene
    reconnectDialogs_.pushBack(dialog);
    return dialog;
}

void HttpMessageHandler::resendMessage(const MessageDetail& record) {
    // An empty URL marks the default record that takeRecord returns when it finds no match.
    if (record.url.empty()) {
        pf::log("HttpMessageHandler: a request without record cannot be sent again");
        return;
    }
    if (record.sentWithoutHud()) {
        sendHttpMessage(record.url, record.params);
        return;
    }
    // The delay is 0 whatever the first send used: a command first sent with a 2 s delay shows its
    // indicator at once when repeated.
    sendHttpMessageWhileShowHUD(record.url, record.params, record.fadeHud, record.hideHudOnReply, 0);
}

void HttpMessageHandler::checkDelayedHuds() {
    if (pendingMessages_.empty()) return;
    const std::uint64_t now = nowMillis();
    // showHud runs inside this loop, so it must not lead to a record being added or removed, which
    // would invalidate the iteration.
    for (MessageDetail& record : pendingMessages_) {
        // Skips records with nothing due. kNever is the largest value, so it stays above any real
        // time and needs no test of its own.
        if (record.hudTime == 0 || record.hudTime > now) continue;
        record.hudGeneration = BusyIndicator::get()->showHud(true);
        record.hudShown = true;
        // Back to 0 so that the next step does not take a second share for the same record.
        record.hudTime = 0;
    }
}

// Requests to one URL share a key, so the oldest record goes first: with records A, B, A, a reply
// tagged A takes the first A and the next such reply takes the other. An unknown key gives a
// default record, whose hideHudOnReply is false.
MessageDetail HttpMessageHandler::takeRecord(const std::string& key) {
    const auto found = std::find_if(pendingMessages_.begin(), pendingMessages_.end(),
                                    [&key](const MessageDetail& record) { return record.key == key; });
    if (found == pendingMessages_.end()) return MessageDetail();
    // Moved out before the erase, which invalidates the iterator.
    MessageDetail record = std::move(*found);
    pendingMessages_.erase(found);
    // A delayed indicator that never came took no share, so it gives none back.
    if (record.hideHudOnReply && record.hudShown) BusyIndicator::get()->releaseShare(record.hudGeneration);
    return record;
}

void HttpMessageHandler::forgetRequest(pf::net::HttpRequest* request) {
    if (request) runningRequests_.eraseObject(request);
}

void HttpMessageHandler::handleReplyBody(pf::net::HttpClient* client, pf::net::HttpResponse* response,
                                         const MessageDetail& record) {
    const std::string tag = response->getHttpRequest() ? response->getHttpRequest()->getTag() : std::string();
    const std::vector<char>& body = *response->getResponseData();
    // Bodies are cut at the log's line limit; the bound keeps formatting from reading the rest.
    const int shown = static_cast<int>(std::min<std::size_t>(body.size(), pf::kLogLineLimit));
    pf::log("res = %.*s", shown, body.data());
    pf::log("HttpResponse tag = %s\n%.*s", tag.c_str(), shown, body.data());
    pf::log("++++++++++%.*s", shown, body.data());
    // Parsed in place in a copy of the body: the document's strings point into `text`
    // instead of being copied one by one. A body holding a zero byte is parsed as it is,
    // so the zero is refused as any other stray byte is.
    std::vector<char> text(body.begin(), body.end());
    // The in-place parser gets no length and relies on this terminator to find the end.
    text.push_back('\0');
    // Declared after the text buffer, so it is destroyed first; its strings point into that buffer
    // and must not outlive it.
    rapidjson::Document reply;
    // To the in-place parser a zero byte means the end, so a body with more bytes after a zero
    // could pass as complete. Such bodies go to the parser that is given the size.
    const bool hasZero = std::memchr(body.data(), '\0', body.size()) != nullptr;
    const rapidjson::ParseResult parsed =
        hasZero ? pf::parseJson(&reply, body.data(), body.size()) : pf::parseJsonInsitu(&reply, text.data());
    if (!parsed) {
        // Built from the original body, because parsing in place may have overwritten the other
        // buffer.
        handleUnparsableBody(client, response, std::string(body.begin(), body.end()), tag,
                             static_cast<int>(parsed.Code()));
        return;
    }
    // An errorcode of 0 goes to the subclass and 5 is refused with that code, while "0", a missing
    // member or a reply that is no object is refused without one.
    const std::optional<int> errorcode = readErrorcode(reply);
    if (errorcode && *errorcode == 0) {
        handleHttpMessage(client, response, reply, tag);
        return;
    }
    handleRefusedReply(reply, tag, record.hideHudOnReply, errorcode);
}

// handleHttpErrorcode is not called on this path; the subclass hears of the reply only while the
// login scene runs.
void HttpMessageHandler::handleUnparsableBody(pf::net::HttpClient* client, pf::net::HttpResponse* response,
                                              const std::string& body, const std::string& tag,
                                              int parseError) {
    const std::string message = "http response 解析json出错:" + std::to_string(parseError);
    pf::logAssert(kSourceFile, "onHttpRequestComplete", kParseErrorLine, message.c_str());
    if (loginSceneRunning()) {
        handleHttpRawMessage(client, response, body, tag, parseError);
        return;
    }
    gotoLoginScene();
}

void HttpMessageHandler::handleRefusedReply(const rapidjson::Value& reply, const std::string& tag,
                                            bool recordHidesOnReply, std::optional<int> errorcode) {
    pf::log("http response err");
    // Exactly one share per refused reply: the record gave its own back already when it
    // asked for that; otherwise this is the share of the sender's own indicator.
    if (!recordHidesOnReply) BusyIndicator::get()->hiddenHud();
    if (errorcode)
        showServerErrorDialog(reply);
    else
        pf::log("http response %s: \"errorcode\" missing or not an integer", tag.c_str());
    // Runs last, after the share and any dialog are dealt with, and also when no dialog was
    // opened. A reply without a usable code arrives as kMalformedErrorcode.
    handleHttpErrorcode(tag, errorcode.value_or(kMalformedErrorcode));
}

void HttpMessageHandler::showServerErrorDialog(const rapidjson::Value& reply) const {
    const std::optional<std::string> text = readErrorText(reply);
    // Without a text there is nothing to show; the caller still reports the code to
    // handleHttpErrorcode.
    if (!text) return;
    const Language* language = Language::sharedLanguage();
    MessageDialogs::Message message;
    message.message =
        language->formatByKey("HAS_ERROR", *text, User::getStringByGlobalValues("EmailAddress"));
    message.title = language->getStringByKey("Oops");
    // This dialog has no callback into the handler, so it is not kept in reconnectDialogs_ and may
    // stay open after the handler is gone.
    MessageDialogs::get()->openMessage(message);
}

// Built on first use and owned by the handler, so its callbacks may capture this.
pf::net::Downloader& HttpMessageHandler::downloader() {
    if (downloader_) return *downloader_;
    downloader_ = std::make_unique<pf::net::Downloader>();
    downloader_->requiredStatus = kDownloadSuccessStatus;
    downloader_->onFileTaskSuccess = [this](const pf::net::DownloadTask& task) { onDownloadSucceeded(task); };
    downloader_->onTaskError = [this](const pf::net::DownloadTask& task, int code, int,
                                      const std::string& text) {
        pf::log("download %s failed: %s", task.requestURL.c_str(), text.c_str());
        onDownloadFailed(task, code);
    };
    return *downloader_;
}

// Serves first attempts and retries alike. Reusing the identifier lets the next result find the
// same entry with its retry count.
void HttpMessageHandler::startDownload(const std::string& id) {
    const Download& download = downloads_.at(id);
    downloader().createDownloadFileTask(download.url, download.savePath, id);
}

void HttpMessageHandler::onDownloadSucceeded(const pf::net::DownloadTask& task) {
    const auto found = downloads_.find(task.identifier);
    if (found == downloads_.end()) return;
    // Copied because the erase destroys the entry. The entry goes before the hook runs, so an
    // override may start a new download from there.
    const std::string url = found->second.url;
    downloads_.erase(found);
    handleHttpDownloadMessage(url);
}

void HttpMessageHandler::onDownloadFailed(const pf::net::DownloadTask& task, int code) {
    const auto found = downloads_.find(task.identifier);
    if (found == downloads_.end()) return;
    // A write failure is only reported here; it then uses up retries like any other error.
    if (code == pf::net::Downloader::ERROR_FILE)
        pf::logAssert(kSourceFile, "onHttpDownloadFileComplete", kWriteFailedLine,
                      "write data to disk failed");
    Download& download = found->second;
    // The count goes from 0 to kMaxDownloadRetries, so with 3 retries a download is attempted four
    // times before the failure hook runs.
    if (download.retries < kMaxDownloadRetries) {
        ++download.retries;
        startDownload(task.identifier);
        return;
    }
    const std::string url = download.url;
    downloads_.erase(found);
    handleHttpDownloadFailed(url);
}
