#pragma once
// The native side of the bonus mini-game that the downloaded bonus scripts drive: sends
// the game's two bonus requests to the server, keeps the body of the last reply for the
// scripts, tells them by a custom event (named by the manager, without user data) that
// a reply arrived, and opens the result popup at the end.
//
// Timing: a reply is handled one step after its request at the earliest; its body is the
// current message before its event is posted, so a script reading getCurrentMsg() in its
// handler sees that reply.
// Ownership: the instance of getInstance() is created on the first call and never
// destroyed; scripts may construct further instances of their own (each with its own
// names and message, owned by the script's garbage collector). Main thread only.

#include <string>

#include "Net/HttpMessageHandler.h"

class BonusGameHost;

class BonusRequestManager : public HttpMessageHandler {
public:
    // The server commands of the two requests.
    static constexpr char kFailedCountCommand[] = "bonusfailedcount";
    static constexpr char kClickItemCommand[] = "bonus";

    // Event names "URL_BONUSFAILEDCOUNT_TO_LUA" and "URL_BONUSCLICKITEM_TO_LUA", no message.
    BonusRequestManager();

    // The shared manager, created on the first call.
    static BonusRequestManager* getInstance();
    // Installs (or, with null, removes) the running machine's side. Not owned.
    static void setHost(BonusGameHost* host);

    // The event posted after a "bonusfailedcount" reply.
    const std::string& getURL_BONUSFAILEDCOUNT() const { return failedCountEvent_; }
    void setURL_BONUSFAILEDCOUNT(const std::string& name) { failedCountEvent_ = name; }
    // The event posted after a "bonus" reply.
    const std::string& getURL_BONUSCLICKITEM() const { return clickItemEvent_; }
    void setURL_BONUSCLICKITEM(const std::string& name) { clickItemEvent_ = name; }
    // A copy of the body of the last reply the manager received, whatever its request.
    std::string getCurrentMsg() const { return currentMsg_; }

    // Sends "bonusfailedcount" with "sceneId" and "fieldID" of the current machine, without
    // busy indicator; outside a machine nothing is sent (logged).
    void requestBonusFailedCount();
    // Sends "bonus" with the same parameters, without busy indicator.
    void requestClickBonusItem();
    // Opens the result popup through the installed host (without one: logged, nothing).
    void showBonusResultLayer(int win, int multiple);

    // Keeps the reply's body as the current message, then posts the failed-count event
    // for a "bonusfailedcount" reply, or logs the body ("++%s++") and posts the click-item
    // event for a "bonus" reply. Only parsed replies arrive here: an unparsable body is
    // logged ("http response 解析json出错:%d") and handled by HttpMessageHandler.
    void handleHttpMessage(pf::net::HttpClient* client, pf::net::HttpResponse* response,
                           const rapidjson::Value& reply, const std::string& tag) override;

private:
    void sendBonusRequest(const char* command);

    std::string currentMsg_;
    std::string failedCountEvent_;
    std::string clickItemEvent_;
};
