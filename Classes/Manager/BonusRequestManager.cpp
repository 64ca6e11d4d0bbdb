/*
 * Turns a script's call into a POST about the current machine, and the server's reply into an
 * event. The installed host supplies the scene and field on the way out and opens the result popup
 * at the end. A reply is recognised by comparing its tag with the URL built from the command, so
 * the requests and the handler have to share the command constants.
 */
#include "Manager/BonusRequestManager.h"

#include "Manager/BonusGameHost.h"
#include "Net/ServerAddress.h"
#include "Utils/HttpPostParams.h"
#include "pf/base/Log.h"
#include "pf/event/EventDispatcher.h"
#include "pf/net/HttpResponse.h"
#include "pf/scene/Director.h"

namespace {

// One host for all instances, including those a script constructs; null until setHost is called.
BonusGameHost* g_host = nullptr;

void postEvent(const std::string& name) {
    pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
}

}  // namespace

BonusRequestManager::BonusRequestManager()
    : failedCountEvent_("URL_BONUSFAILEDCOUNT_TO_LUA"), clickItemEvent_("URL_BONUSCLICKITEM_TO_LUA") {}

BonusRequestManager* BonusRequestManager::getInstance() {
    // Never destroyed: replies may still arrive while the process ends.
    static BonusRequestManager* instance = new BonusRequestManager();
    return instance;
}

void BonusRequestManager::setHost(BonusGameHost* host) { g_host = host; }

void BonusRequestManager::requestBonusFailedCount() { sendBonusRequest(kFailedCountCommand); }

void BonusRequestManager::requestClickBonusItem() { sendBonusRequest(kClickItemCommand); }

void BonusRequestManager::sendBonusRequest(const char* command) {
    int sceneId = 0;
    std::string fieldId;
    // The host is tested first, so currentMachine is not called through null. It fills both
    // variables, which are used only after it returned true.
    if (!g_host || !g_host->currentMachine(sceneId, fieldId)) {
        pf::log("BonusRequestManager: %s not sent, no machine is running", command);
        return;
    }
    sendHttpMessage(getCommandURL(command),
                    BuildHttpPostParams({{"sceneId", std::to_string(sceneId)}, {"fieldID", fieldId}}));
}

void BonusRequestManager::showBonusResultLayer(int win, int multiple) {
    if (!g_host) {
        pf::log("BonusRequestManager: no machine to show the bonus result %d x%d", win, multiple);
        return;
    }
    g_host->openResult(win, multiple);
}

void BonusRequestManager::handleHttpMessage(pf::net::HttpClient*, pf::net::HttpResponse* response,
                                            const rapidjson::Value&, const std::string& tag) {
    const std::vector<char>& body = *response->getResponseData();
    // Stored before the tag is looked at: a reply with another tag replaces the message too, but
    // posts no event.
    currentMsg_.assign(body.begin(), body.end());
    if (tag == getCommandURL(kFailedCountCommand)) {
        postEvent(failedCountEvent_);
        return;
    }
    if (tag != getCommandURL(kClickItemCommand)) return;
    pf::log("++%s++", currentMsg_.c_str());
    postEvent(clickItemEvent_);
}
