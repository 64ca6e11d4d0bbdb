#pragma once
// Notice polling. The server has no push channel, so the manager asks it for notices every
// 20 s (command "ping") and keeps them by index; every 5 s it hands out at most one
// scrolling-text notice (NOTIFICATION__NOTICE_MESSAGE, for the top bar) and at most one
// special notice: a fresh tournament opening (NOTIFICATION__GAME_MATCH, for the machine
// HUD), a gold transfer (consumed silently) or a purchase completed outside the app (new
// balance and the purchase result). Event user data: a std::string* with the notice's JSON
// text, valid during the dispatch only.
//
// Notice indexes are 64-bit throughout. The "ping" parameter "index" carries the low 32
// bits of the last shown scrolling-text index in decimal ("%d"), and both stored settings
// ("UserDefaultKey_LastNoticeIndex", "UserDefaultKey_LastSpecalNoticeIndex") are ints.
//
// Timing: both timers run on the director's scheduler, never paused, from the step after
// construction: the first ping 20 s of driven time after construction, the first hand-out
// after 5 s. Created by the first top bar through getInstance(); lives until process exit.
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "Model/ShopItemData.h"
#include "Net/HttpMessageHandler.h"
#include "Utils/Singleton.h"
#include "pf/base/Ref.h"

class NoticeInfoManager : public Singleton<NoticeInfoManager>, public HttpMessageHandler {
public:
    static constexpr float kPingInterval = 20.0f;
    static constexpr float kHandOutInterval = 5.0f;
    // Longest age, in seconds, at which a tournament opening is still handed out.
    static constexpr std::int64_t kMatchFreshSeconds = 300;
    static constexpr char kLastNoticeIndexKey[] = "UserDefaultKey_LastNoticeIndex";
    static constexpr char kLastSpecialNoticeIndexKey[] = "UserDefaultKey_LastSpecalNoticeIndex";

    // Opens the purchase-result popup for a purchase of shop types 1, 4, 5 and 6; the
    // shop installs it. Without one, those purchases get the message dialog of the other
    // types.
    using PurchaseResultOpener = std::function<void(const ShopItemData&)>;

    // Reads the last shown scrolling-text index (default 0) and the last handled special
    // index (default 0) from the store and schedules both timers. The game builds the one
    // instance through getInstance(); a test may build its own.
    NoticeInfoManager();
    // Stores and flushes the last shown scrolling-text index, stops both timers.
    ~NoticeInfoManager() override;

    // The top bar showed the scrolling-text notice `index`: later hand-outs skip it and
    // every lower one. Stored (as int) and flushed at once.
    void setNomNoticeIndex(std::int64_t index);
    // The last shown scrolling-text index.
    std::int64_t getNomNoticeIndex() const { return lastNoticeIndex_; }
    // The last handled special notice's index.
    std::int64_t getSpecialNoticeIndex() const { return lastSpecialIndex_; }
    // The received notices by index, as compact JSON text.
    const std::map<std::int64_t, std::string>& getNotices() const { return notices_; }

    // Timer, every 20 s: sends "ping" without busy indicator, unless a dialog opened for
    // the previous ping's failure is still open.
    void updatePing(float dt);
    // Timer, every 5 s: the hand-out pass (one scrolling-text and one special notice at
    // most), then stores and flushes the special index.
    void sendNotityInfo(float dt);

    // The "ping" reply: keeps every new notice of "value"."notices" (a tournament opening
    // only for room "1"); an index already held keeps its first text.
    void handleHttpMessage(pf::net::HttpClient* client, pf::net::HttpResponse* response,
                           const rapidjson::Value& reply, const std::string& tag) override;
    // The framework's reply entry; remembers the dialogs a ping reply opened.
    void onHttpRequestComplete(pf::net::HttpClient* client, pf::net::HttpResponse* response) override;

    // Installs (or, with an empty one, removes) the purchase-result popup opener.
    static void setPurchaseResultOpener(PurchaseResultOpener opener);

private:
    enum class Outcome { Skipped, Handled, Broken };

    static std::string pingUrl();
    bool pingDialogOpen() const;
    void storeNotice(const rapidjson::Value& notice);
    // False when a stored text does not parse (logged): the pass ends there.
    bool handOutScrollingText();
    bool handOutSpecial();
    Outcome handleSpecial(std::int64_t index, const std::string& text, const rapidjson::Value& notice);
    void handlePurchase(const rapidjson::Value& message);
    static void showPurchaseDialog(const ShopItemData& item);

    std::int64_t lastNoticeIndex_ = 0;
    std::int64_t lastSpecialIndex_ = 0;
    std::map<std::int64_t, std::string> notices_;
    std::string pingTag_;                  // the URL of the last ping sent
    pf::RefVector<pf::Node> pingDialogs_;  // dialogs opened for the last ping's reply
};
