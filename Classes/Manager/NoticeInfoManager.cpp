/*
 * Polls the server with "ping" on one timer, keeps the notices it returns as JSON text keyed by
 * their index, and hands them out on a second timer. A hand-out tick delivers at most one
 * scrolling text and one special notice (match opening, transfer or purchase). Two indices track
 * progress: one for scrolling texts, moved through setNomNoticeIndex() and sent with the ping, and
 * one for special notices, moved while they are handled. Both are read from UserDefault at
 * construction, so progress survives a restart.
 */
#include "Manager/NoticeInfoManager.h"

#include <algorithm>
#include <vector>

#include "Model/User.h"
#include "Net/MessageDialogs.h"
#include "Net/ServerAddress.h"
#include "Utils/HttpPostParams.h"
#include "Utils/JsonRead.h"
#include "Utils/Language.h"
#include "Utils/Notifications.h"
#include "pf/base/Clock.h"
#include "pf/base/JsonParse.h"
#include "pf/base/Log.h"
#include "pf/event/EventDispatcher.h"
#include "pf/files/UserDefault.h"
#include "pf/net/HttpRequest.h"
#include "pf/net/HttpResponse.h"
#include "pf/scene/Director.h"
#include "pf/scene/Scene.h"
#include "pf/scene/Scheduler.h"

namespace {

// Scheduler keys: the destructor must pass the same key and target as the constructor, or a timer
// would go on calling a destroyed object.
constexpr char kPingTimer[] = "NoticeInfoManager::updatePing";
constexpr char kHandOutTimer[] = "NoticeInfoManager::sendNotityInfo";
// Values of "cmd" inside a notice's "message". The first marks a scrolling text; handleSpecial()
// deals with the other three.
constexpr char kNoticeText[] = "NoticeNotity";
constexpr char kMatchOpening[] = "OpenGameMatchNotity";
constexpr char kTransfer[] = "TransferNoticeNotity";
constexpr char kPurchase[] = "PaySuccessNotity";

// One opener for the whole process; the function-local static exists from the first call,
// whichever code makes it.
NoticeInfoManager::PurchaseResultOpener& purchaseResultOpener() {
    static NoticeInfoManager::PurchaseResultOpener opener;
    return opener;
}

// The low 32 bits, as the stored settings and the "ping" parameter keep them.
int low32(std::int64_t value) { return static_cast<int>(static_cast<std::uint32_t>(value)); }

// Parses a kept notice; a parse error logs its code and the assertion line.
bool parseNotice(const std::string& text, rapidjson::Document* document) {
    const rapidjson::ParseResult parsed = pf::parseJson(document, text);
    if (parsed) return true;
    const int code = static_cast<int>(parsed.Code());
    const std::string message = "解析json出错:" + std::to_string(code);
    pf::log("%s", message.c_str());
    // Where the assertion does not stop the program, the false below makes the hand-out tick end
    // early.
    PF_ASSERT(false, message.c_str());
    return false;
}

// The notice's "message" object (a shared empty object when it is missing).
const rapidjson::Value& payloadOf(const rapidjson::Value& notice) {
    // Static because a reference to it is returned, which must outlive this call.
    static const rapidjson::Value empty(rapidjson::kObjectType);
    const rapidjson::Value* message = findMember(notice, "message");
    return message && message->IsObject() ? *message : empty;
}

std::string commandOf(const rapidjson::Value& notice) { return readString(payloadOf(notice), "cmd"); }

// Listeners get a bare pointer, in places to a local of the caller, so they must copy what they
// want to keep after the dispatch.
void post(const char* event, void* data) {
    pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, data);
}

pf::UserDefault* store() { return pf::UserDefault::getInstance(); }

}  // namespace

NoticeInfoManager::NoticeInfoManager()
    : lastNoticeIndex_(store()->getIntegerForKey(kLastNoticeIndexKey, 0)),
      lastSpecialIndex_(store()->getIntegerForKey(kLastSpecialNoticeIndexKey, 0)) {
    pf::Scheduler* scheduler = pf::Director::getInstance()->getScheduler();
    scheduler->schedule([this](float dt) { updatePing(dt); }, this, kPingInterval, false, kPingTimer);
    scheduler->schedule([this](float dt) { sendNotityInfo(dt); }, this, kHandOutInterval, false,
                        kHandOutTimer);
}

NoticeInfoManager::~NoticeInfoManager() {
    store()->setIntegerForKey(kLastNoticeIndexKey, low32(lastNoticeIndex_));
    store()->flush();
    pf::Scheduler* scheduler = pf::Director::getInstance()->getScheduler();
    scheduler->unschedule(kPingTimer, this);
    scheduler->unschedule(kHandOutTimer, this);
    notices_.clear();
}

void NoticeInfoManager::setNomNoticeIndex(std::int64_t index) {
    lastNoticeIndex_ = index;
    store()->setIntegerForKey(kLastNoticeIndexKey, low32(index));
    store()->flush();
}

void NoticeInfoManager::updatePing(float dt) {
    (void)dt;
    // While a dialog from an earlier ping is on screen no new ping goes out, so a lasting
    // connection problem does not stack up dialogs.
    if (pingDialogOpen()) {
        pf::log("ping skipped: the dialog of the previous ping is still open");
        return;
    }
    pingDialogs_.clear();
    // Remembered so that onHttpRequestComplete() can recognise the reply to this request.
    pingTag_ = pingUrl();
    sendHttpMessage(pingTag_, BuildHttpPostParams({{"index", std::to_string(low32(lastNoticeIndex_))}}));
}

void NoticeInfoManager::sendNotityInfo(float dt) {
    (void)dt;
    if (notices_.empty()) return;
    // Either step returns false only on a parse error; that ends the tick before the special index
    // is stored.
    if (!handOutScrollingText() || !handOutSpecial()) return;
    store()->setIntegerForKey(kLastSpecialNoticeIndexKey, low32(lastSpecialIndex_));
    store()->flush();
}

void NoticeInfoManager::handleHttpMessage(pf::net::HttpClient* client, pf::net::HttpResponse* response,
                                          const rapidjson::Value& reply, const std::string& tag) {
    (void)client;
    (void)response;
    if (tag != pingUrl()) return;
    const rapidjson::Value* value = findMember(reply, "value");
    const rapidjson::Value* notices = value ? findMember(*value, "notices") : nullptr;
    // A missing or null list means there is nothing to store, and is not logged.
    if (!notices || notices->IsNull()) return;
    if (!notices->IsArray()) {
        pf::log("ping: \"notices\" is not an array");
        return;
    }
    for (const rapidjson::Value& notice : notices->GetArray()) storeNotice(notice);
}

// Finds the dialogs a ping reply causes by comparing the scene's children before and after the
// base class handles it. They are what pingDialogOpen() checks.
void NoticeInfoManager::onHttpRequestComplete(pf::net::HttpClient* client, pf::net::HttpResponse* response) {
    const pf::net::HttpRequest* request = response ? response->getHttpRequest() : nullptr;
    pf::Scene* scene = pf::Director::getInstance()->getRunningScene();
    if (!request || request->getTag() != pingTag_ || !scene) {
        HttpMessageHandler::onHttpRequestComplete(client, response);
        return;
    }
    // A copy, since the handler may add children to the scene's own list.
    const std::vector<pf::Node*> before = scene->getChildren();
    HttpMessageHandler::onHttpRequestComplete(client, response);
    for (pf::Node* child : scene->getChildren())
        if (MessageDialogs::get()->isMessage(child) &&
            std::find(before.begin(), before.end(), child) == before.end())
            pingDialogs_.pushBack(child);
}

void NoticeInfoManager::setPurchaseResultOpener(PurchaseResultOpener opener) {
    purchaseResultOpener() = std::move(opener);
}

std::string NoticeInfoManager::pingUrl() { return getCommandURL("ping"); }

// A dialog counts as open while it has a parent node.
bool NoticeInfoManager::pingDialogOpen() const {
    return std::any_of(pingDialogs_.begin(), pingDialogs_.end(),
                       [](const pf::Node* dialog) { return dialog->getParent() != nullptr; });
}

void NoticeInfoManager::storeNotice(const rapidjson::Value& notice) {
    if (!notice.IsObject()) {
        pf::log("ping: a notice that is not an object is skipped");
        return;
    }
    const std::int64_t index = readInt64(notice, "Index");
    // The first copy of an index wins; a notice sent again is ignored.
    if (notices_.count(index)) return;
    const rapidjson::Value& message = payloadOf(notice);
    // Match openings are kept only for field "1".
    if (readString(message, "cmd") == kMatchOpening && readString(message, "fieldID") != "1") return;
    notices_.emplace(index, compactJson(notice));
}

// Posts the first scrolling text found above lastNoticeIndex_. The index is not moved here, so the
// same text is posted again on later ticks until setNomNoticeIndex() reaches it.
bool NoticeInfoManager::handOutScrollingText() {
    for (auto& [index, text] : notices_) {
        rapidjson::Document notice;
        if (!parseNotice(text, &notice)) return false;
        if (commandOf(notice) != kNoticeText || index <= lastNoticeIndex_) continue;
        post(NOTIFICATION__NOTICE_MESSAGE, &text);
        return true;
    }
    return true;
}

// Tries special notices above lastSpecialIndex_ until one is handled. A skipped one leaves the
// index alone and is tried again next tick, unless a higher one is handled: with the index at 5, a
// stale match 6 and a transfer 7, the index becomes 7 and 6 is not looked at again.
bool NoticeInfoManager::handOutSpecial() {
    for (auto& [index, text] : notices_) {
        if (index <= lastSpecialIndex_) continue;
        rapidjson::Document notice;
        if (!parseNotice(text, &notice)) return false;
        if (commandOf(notice) == kNoticeText) continue;
        if (handleSpecial(index, text, notice) == Outcome::Handled) return true;
    }
    return true;
}

NoticeInfoManager::Outcome NoticeInfoManager::handleSpecial(std::int64_t index, const std::string& text,
                                                            const rapidjson::Value& notice) {
    const std::string command = commandOf(notice);
    if (command == kMatchOpening) {
        const std::int64_t age =
            static_cast<std::int64_t>(pf::Clock::nowSeconds()) - readInt64(notice, "Timestamp");
        // A negative age means the timestamp is ahead of the local clock: stamped 1000 and read at
        // 990 gives -10, so the notice waits for a later tick.
        if (age < 0 || age > kMatchFreshSeconds) return Outcome::Skipped;
        lastSpecialIndex_ = index;
        std::string copy = text;
        post(NOTIFICATION__GAME_MATCH, &copy);
        return Outcome::Handled;
    }
    // A transfer notice only moves the index; no event is posted.
    if (command == kTransfer) {
        lastSpecialIndex_ = index;
        return Outcome::Handled;
    }
    if (command == kPurchase) {
        lastSpecialIndex_ = index;
        handlePurchase(payloadOf(notice));
        return Outcome::Handled;
    }
    return Outcome::Skipped;
}

void NoticeInfoManager::handlePurchase(const rapidjson::Value& message) {
    // Set before any popup or event, so code they run finds the new gold in the model.
    User::getInstance()->setGold(readUint64(message, "gold"));
    ShopItemData item;
    item.Gold = readInt64(message, "gotGold");
    item.ShopType = readInt(message, "shopType");
    switch (item.ShopType) {
        case 1:
        case 4:
        case 5:
        case 6:
            if (purchaseResultOpener()) {
                purchaseResultOpener()(item);
                return;
            }
            pf::log("purchase result: no popup installed for shop type %d", item.ShopType);
            showPurchaseDialog(item);
            return;
        // Shop type 2 reports the purchase at once, with no dialog in between.
        case 2:
            post(NOTIFICATION_PURCHASED_SUCCESSED, &item);
            return;
        default:
            showPurchaseDialog(item);
    }
}

void NoticeInfoManager::showPurchaseDialog(const ShopItemData& item) {
    // Captures the item by value: the caller's item is gone by the time a button is pressed. The
    // inner copy gives the event a non-const object to point to.
    auto postItem = [item] {
        ShopItemData copy = item;
        post(NOTIFICATION_PURCHASED_SUCCESSED, &copy);
    };
    MessageDialogs::Message message;
    message.message = localised("Purchase Success");
    message.onConfirm = postItem;
    // Cancelling posts the same event as confirming, since the purchase has already happened.
    message.onCancel = postItem;
    MessageDialogs::get()->openMessage(message);
}
