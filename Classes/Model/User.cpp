/*
 * Holds the player's state: gold, tickets, experience and level, login and gift data, rooms,
 * machines and settings. The parse methods copy parts of server replies into it, and several
 * setters post an event after the change, so that listeners can read the new value. Both ways of
 * changing the total experience end in applyLevelRuleAndPostExp, which takes its needs from the
 * level table. Three switches are written through to the key-value store and read back by the
 * constructor. parseFieldMap has to run before parseSceneVec, which looks up the room of each
 * machine.
 */
#include "Model/User.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

#include "Bridge/PlatformSupport.h"
#include "Model/Config/BetConfigMgr.h"
#include "Model/Config/UpgradeConfigMgr.h"
#include "Model/LevelRule.h"
#include "Utils/JsonRead.h"
#include "Utils/Language.h"
#include "Utils/MemberCursor.h"
#include "Utils/Notifications.h"
#include "Utils/StringUtil.h"
#include "Utils/TimeUtil.h"
#include "pf/base/Clock.h"
#include "pf/base/Log.h"
#include "pf/event/EventDispatcher.h"
#include "pf/files/UserDefault.h"
#include "pf/scene/Director.h"

namespace {

constexpr char kPlaySoundKey[] = "USERDEFAULT_PLAY_SOUND";

// A function-local static is created on first use, so a switch can be installed before any User
// exists. It stays empty until setSoundSwitch is called.
std::function<void(bool)>& soundSwitch() {
    static std::function<void(bool)> installed;
    return installed;
}
constexpr char kOtherPlayerKey[] = "USERDEFAULT_OTHER_PLAYER";
constexpr char kLockDuringAutoKey[] = "USERDEFAULT_LOCK_DURING_AUTO";
constexpr char kLastThirdLoginTypeKey[] = "UserDefaultKey_LastThirdLoginType";
constexpr char kLastLoginUserIdKey[] = "UserDefaultKey_LastLoginUserID";
constexpr char kLastLoginTimeKey[] = "UserDefaultKey_LastLoginTime";
constexpr char kPermissionDateKey[] = "UserDefaultKey_FB_Permission_Date";

constexpr int kChannel = 28;
constexpr int kDefaultSceneId = 5;
// Three days: 3 x 86400 seconds.
constexpr unsigned long long kPermissionRetrySeconds = 259200;
constexpr int kFortuneWheelPrizes = 16;
constexpr int kComeBackNotification = 101;
constexpr int kLotteryNotification = 102;
constexpr char kLobbyRoomId[] = "1";

pf::UserDefault* store() { return pf::UserDefault::getInstance(); }

std::string nowSecondsText() { return std::to_string(TimeUtil::getInstance()->getCurrentSecondTime()); }

// Text kept in the global-value table for one member of "GlobalValues"; false when the
// member's type has no text form.
bool globalValueText(const rapidjson::Value& value, std::string* text) {
    // The length is passed along, so a text with a zero character inside is kept whole.
    if (value.IsString()) {
        text->assign(value.GetString(), value.GetStringLength());
        return true;
    }
    // Booleans become digits so that the integer and float getters can read them as numbers.
    if (value.IsBool()) {
        *text = value.GetBool() ? "1" : "0";
        return true;
    }
    // Null, arrays and objects end here with the text untouched.
    if (!value.IsNumber()) return false;
    *text = compactJson(value);
    return true;
}

// Seconds from `now` to the next hour `hour` of local time; today's when it is still
// ahead, else tomorrow's.
long long secondsToHour(std::time_t now, int hour, bool* today) {
    const std::tm local = pf::Clock::localTime(now);
    // At 18:30:15 with hour 20 this is 2 x 3600 - 1800 - 15 = 5385 seconds. With hour 10 it is
    // -30615, and the added day below makes 55785.
    const long long base =
        static_cast<long long>(hour - local.tm_hour) * 3600 - 60LL * local.tm_min - local.tm_sec;
    *today = local.tm_hour < hour;
    // An hour that has already begun counts as past: at exactly 20:00:00, hour 20 gives a full day
    // of 86400.
    return *today ? base : base + 86400;
}

// Elements of a reply array, or none (logged) when `value` is not an array.
rapidjson::Value::ConstArray elementsOf(const rapidjson::Value& value, const char* what) {
    // Static because the returned array is only a view into its value; a local empty array would
    // be gone once the function returns.
    static const rapidjson::Value emptyArray(rapidjson::kArrayType);
    if (value.IsArray()) return value.GetArray();
    pf::log("User: \"%s\" is not an array, read as empty", what);
    return emptyArray.GetArray();
}

}  // namespace

// Sound and other-player default to on and the lock to off while nothing is stored. The members
// are set directly, so no event is posted and nothing is written back.
User::User()
    : isPlaySound_(store()->getBoolForKey(kPlaySoundKey, true)),
      isOtherPlayer_(store()->getBoolForKey(kOtherPlayerKey, true)),
      isLockScreenDuringAuto_(store()->getBoolForKey(kLockDuringAutoKey, false)) {}

User::~User() = default;

void User::post(const char* event) const {
    pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event);
}

unsigned long long User::getGold() const { return gold_; }
void User::setGold(unsigned long long gold) { changeGold(gold); }
unsigned long long User::getTicket() const { return ticket_; }

void User::setTicket(unsigned long long ticket) {
    ticket_ = ticket;
    post(NOTIFICATION_REFRESH_USER_TICKET);
}

unsigned long long User::getExp() const { return exp_; }

// Recomputes the level from the total: everything is put into level 1 and the rule climbs from
// there. A total that belongs to level 4 passes three levels, each with its own level-up call and
// event.
void User::setExp(unsigned long long exp) {
    exp_ = exp;
    currentLevel_ = 1;
    expInCurrentLevel_ = exp;
    applyLevelRuleAndPostExp();
}

std::string User::getNickName() const { return nickName_; }

void User::setNickName(std::string name) {
    nickName_ = std::move(name);
    post(NOTIFICATION_REFRESH_USER_NICKNAME);
}

int User::getHeadIndex() const { return headIndex_; }

void User::setHeadIndex(int index) {
    headIndex_ = index;
    post(NOTIFICATION_REFRESH_USER_HEADPIC);
}

int User::getCurrentLevel() const { return currentLevel_; }
// Stores the number alone: the experience is not adjusted, the level rule does not run and no
// event is posted.
void User::setCurrentLevel(int level) { currentLevel_ = level; }
int User::getLoginTime() const { return loginTime_; }
void User::setLoginTime(int times) { loginTime_ = times; }
unsigned long long User::getExpInCurrentLevel() const { return expInCurrentLevel_; }
void User::setExpInCurrentLevel(unsigned long long exp) { expInCurrentLevel_ = exp; }
int User::getCurrentPageIndex() const { return currentPageIndex_; }
void User::setCurrentPageIndex(int index) { currentPageIndex_ = index; }
// Returns a copy, like the other list and map getters here, so changing the result leaves the
// player unchanged.
std::vector<int> User::getUnlockedPaidSceneID() const { return unlockedPaidSceneIds_; }
void User::setUnlockedPaidSceneID(std::vector<int> ids) { unlockedPaidSceneIds_ = std::move(ids); }
std::vector<int> User::getFortuneWheels() const { return fortuneWheels_; }
void User::setFortuneWheels(std::vector<int> prizes) { fortuneWheels_ = std::move(prizes); }
int User::getSpinCount() const { return spinCount_; }
void User::setSpinCount(int count) { spinCount_ = count; }
User::ThirdLoginType User::getThirdLoginType() const { return thirdLoginType_; }

// Also stored, so that getLastThirdLoginType can still answer after a restart.
void User::setThirdLoginType(ThirdLoginType type) {
    thirdLoginType_ = type;
    store()->setIntegerForKey(kLastThirdLoginTypeKey, static_cast<int>(type));
    store()->flush();
}

ThirdUserInfo User::getThirdUserInfo() const { return thirdUserInfo_; }
void User::setThirdUserInfo(ThirdUserInfo info) { thirdUserInfo_ = std::move(info); }
ThirdSDKRequestResult User::getRequestPublishActionResult() const { return requestPublishActionResult_; }

// A result other than 0 also stores the current time, from which
// canRequestFacebookPublishActionPermission counts its waiting period; 0 leaves the stored time
// alone.
void User::setRequestPublishActionResult(ThirdSDKRequestResult result) {
    requestPublishActionResult_ = result;
    if (result == 0) return;
    store()->setStringForKey(kPermissionDateKey, nowSecondsText());
    store()->flush();
}

std::string User::getFBShareActionType() const { return fbShareActionType_; }
void User::setFBShareActionType(std::string type) { fbShareActionType_ = std::move(type); }
std::string User::getFBShareActionID() const { return fbShareActionId_; }
void User::setFBShareActionID(std::string id) { fbShareActionId_ = std::move(id); }
std::vector<FreeCoinsInfo> User::getFreeCoinsInfos() const { return freeCoinsInfos_; }
void User::setFreeCoinsInfos(std::vector<FreeCoinsInfo> infos) { freeCoinsInfos_ = std::move(infos); }
std::vector<FreeCoinsInfo> User::getUserCoinsInfos() const { return userCoinsInfos_; }
void User::setUserCoinsInfos(std::vector<FreeCoinsInfo> infos) { userCoinsInfos_ = std::move(infos); }
int User::getLoginFBAwardGold() const { return loginFBAwardGold_; }
void User::setLoginFBAwardGold(int gold) { loginFBAwardGold_ = gold; }
AppInfo User::getAppInfo() const { return appInfo_; }
void User::setAppInfo(AppInfo info) { appInfo_ = std::move(info); }
std::vector<SceneInfo> User::getValidSceneVec() const { return validScenes_; }
void User::setValidSceneVec(std::vector<SceneInfo> scenes) { validScenes_ = std::move(scenes); }
std::map<std::string, FieldConfig> User::getFieldMap() const { return fieldMap_; }
void User::setFieldMap(std::map<std::string, FieldConfig> fields) { fieldMap_ = std::move(fields); }
std::string User::getUserId() const { return userId_; }

// Keeps the id twice: userId_ is used without a lock, while userIdCopy_ is only touched under the
// mutex, for getUserIdCopy. The copy is made first, because the move below empties the argument.
void User::setUserId(std::string userId) {
    {
        std::lock_guard<std::mutex> lock(userIdCopyMutex_);
        userIdCopy_ = userId;
    }
    userId_ = std::move(userId);
}

// The returned string is built while the lock is still held, so a concurrent setUserId cannot
// change it halfway.
std::string User::getUserIdCopy() const {
    std::lock_guard<std::mutex> lock(userIdCopyMutex_);
    return userIdCopy_;
}

unsigned long long User::getRechargedGold() const { return rechargedGold_; }
void User::setRechargedGold(unsigned long long gold) { rechargedGold_ = gold; }
int User::getFortuneWheelTimes() const { return fortuneWheelTimes_; }
void User::setFortuneWheelTimes(int times) { fortuneWheelTimes_ = times; }
bool User::getIsPlaySound() const { return isPlaySound_; }

void User::setIsPlaySound(bool on) {
    isPlaySound_ = on;
    store()->setBoolForKey(kPlaySoundKey, on);
    store()->flush();
    // The setting is already stored at this point, so a missing switch loses only the immediate
    // effect; calling an empty std::function would throw.
    if (!soundSwitch()) {
        pf::log("User: no sound switch installed");
        return;
    }
    soundSwitch()(on);
}

void User::setSoundSwitch(std::function<void(bool on)> switcher) { soundSwitch() = std::move(switcher); }

bool User::getIsOtherPlayer() const { return isOtherPlayer_; }

void User::setIsOtherPlayer(bool on) {
    isOtherPlayer_ = on;
    store()->setBoolForKey(kOtherPlayerKey, on);
    store()->flush();
    post(NOTIFICATION_OTHER_PLAYER);
}

bool User::getIsLockScreenDuringAuto() const { return isLockScreenDuringAuto_; }

void User::setIsLockScreenDuringAuto(bool on) {
    isLockScreenDuringAuto_ = on;
    store()->setBoolForKey(kLockDuringAutoKey, on);
    store()->flush();
    post(NOTIFICATION_LOCK_SCREEN_IN_AUTO_STATUS_CHANGE);
}

std::string User::getAgency() const { return agency_; }
void User::setAgency(std::string agency) { agency_ = std::move(agency); }

void User::changeGold(unsigned long long gold) {
    gold_ = gold;
    post(NOTIFICATION_REFRESH_USER_GOLD);
}

void User::addGold(unsigned long long n) {
    // The room left is computed instead of the sum, because an unsigned sum would wrap round to a
    // small number before it could be tested.
    const unsigned long long room = std::numeric_limits<unsigned long long>::max() - gold_;
    if (n > room) pf::log("User::addGold: %llu more gold would overflow, kept at the maximum", n);
    changeGold(n > room ? std::numeric_limits<unsigned long long>::max() : gold_ + n);
}

void User::reduceGold(unsigned long long n) {
    if (n > gold_) pf::log("User::reduceGold: %llu is more than the gold %llu, kept at 0", n, gold_);
    // An unsigned difference below zero would wrap to a huge amount: taking 150 from 100 has to
    // give 0.
    changeGold(n > gold_ ? 0 : gold_ - n);
}

// Guards the conversion to unsigned, where -1 would become the largest amount. Zero returns as
// well, so no gold event is posted for it.
void User::addSignedGold(long long n) {
    if (n < 0) pf::log("User::addSignedGold: negative amount %lld not added", n);
    if (n <= 0) return;
    addGold(static_cast<unsigned long long>(n));
}

// Follows the same limits as addGold; setTicket then stores the result and posts the ticket event,
// even when the amount did not change.
void User::addTicket(unsigned long long n) {
    const unsigned long long room = std::numeric_limits<unsigned long long>::max() - ticket_;
    if (n > room) pf::log("User::addTicket: %llu more tickets would overflow, kept at the maximum", n);
    setTicket(n > room ? std::numeric_limits<unsigned long long>::max() : ticket_ + n);
}

void User::reduceTicket(unsigned long long n) {
    if (n > ticket_) pf::log("User::reduceTicket: %llu is more than the tickets %llu, kept at 0", n, ticket_);
    setTicket(n > ticket_ ? 0 : ticket_ - n);
}

// Continues from the current level instead of climbing again from level 1 as setExp does, so only
// newly gained levels are reported. Both counters have to grow by the same amount.
void User::addExp(unsigned long long n) {
    exp_ += n;
    expInCurrentLevel_ += n;
    applyLevelRuleAndPostExp();
}

// The event comes after the rule, so its listeners see the settled level and remainder. It is
// posted even when no level was gained.
void User::applyLevelRuleAndPostExp() {
    initLevelInfo(&currentLevel_, &expInCurrentLevel_);
    post(NOTIFICATION_REFRESH_USER_EXP);
}

// A negative table value is turned into 0, which stops the level rule; cast directly to unsigned
// it would become an enormous need.
unsigned long long User::getUpgradeNeedExp(int level) const {
    const int need = GetUpgradeConfigMgr()->get(level).exp;
    return need > 0 ? static_cast<unsigned long long>(need) : 0;
}

// Works through the pointers, which applyLevelRuleAndPostExp aims at the members, so a listener of
// the level event already reads the new level from getCurrentLevel. With several levels gained at
// once, the callback runs for each in ascending order.
void User::initLevelInfo(int* level, unsigned long long* expInLevel) {
    ApplyLevelRule(
        level, expInLevel, GetUpgradeConfigMgr()->getMaxLevel(),
        [this](int atLevel) { return getUpgradeNeedExp(atLevel); },
        [this](int newLevel) {
            PlatformSupport::levelUp(getUserId(), std::to_string(newLevel));
            post(NOTIFICATION_REFRESH_USER_LEVEL);
        });
}

// Goes from the level to its highest bet id and from there to the bet table. A level missing from
// the level table yields bet id 0.
int User::getMaxBet() const {
    return GetBetConfigMgr()->get(GetUpgradeConfigMgr()->get(currentLevel_).maxBetId);
}

// Reads the store, not the member, so it also knows the choice of an earlier run; -1 means none
// was stored.
int User::getLastThirdLoginType() const { return store()->getIntegerForKey(kLastThirdLoginTypeKey, -1); }

// Says no after a result of 0, and yes when no time was ever stored. Otherwise more than the
// waiting period must have passed: with 1000000 stored, 1259200 is still too early and 1259201 is
// enough.
bool User::canRequestFacebookPublishActionPermission() const {
    if (requestPublishActionResult_ == 0) return false;
    const std::string date = store()->getStringForKey(kPermissionDateKey, "");
    if (date.empty()) return true;
    const auto refusedAt = static_cast<unsigned long long>(static_cast<long long>(ParseInt(date)));
    const auto now = static_cast<unsigned long long>(TimeUtil::getInstance()->getCurrentSecondTime());
    return now - refusedAt > kPermissionRetrySeconds;
}

// Schedules two notifications. The come-back one needs a user id and is skipped without one; the
// lottery one is always scheduled. The user id and global values have to be set beforehand, since
// both delays are built from those values.
void User::addLocalNotification() {
    if (!userId_.empty()) {
        const std::string now = nowSecondsText();
        store()->setStringForKey(kLastLoginTimeKey, now);
        store()->flush();
        // Days to seconds: a value of 3 gives 259200. A missing value reads as 1, hence one day.
        const long long delay = static_cast<long long>(getIntByGlobalValues("NotOnlineRewardDate")) * 86400;
        PlatformSupport::addLocalNotification(localised("USER_LOGIN_LNFCT_TITLE"),
                                              localised("USER_LOGIN_LNFCT_MSG"), now, std::to_string(delay),
                                              kComeBackNotification);
    }
    const std::time_t now = static_cast<std::time_t>(TimeUtil::getInstance()->getCurrentSecondTime());
    bool today = false;
    long long delay = secondsToHour(now, getIntByGlobalValues("NotificationLotteryHour"), &today);
    // The delay becomes 0 only when the hour is still ahead today and the day's wheel turns are
    // used up; a delay that already points to tomorrow is kept.
    if (today && fortuneWheelTimes_ >= getIntByGlobalValues("FortuneWheelDailyTimes")) delay = 0;
    PlatformSupport::addLocalNotification(localised("LOTTRY_LNFCT_TITLE"), localised("LOTTRY_LNFCT_MSG"),
                                          std::to_string(static_cast<long long>(now)),
                                          std::to_string(static_cast<int>(delay)), kLotteryNotification);
}

bool User::isScenePaid(int sceneId) const {
    for (int id : unlockedPaidSceneIds_)
        if (id == sceneId) return true;
    return false;
}

SceneInfo User::getSceneInfoBySceneID(int sceneId) const {
    for (const SceneInfo& scene : validScenes_)
        if (scene.sceneId == sceneId) return scene;
    // The default record has id 0, by which callers can tell that the machine was not found.
    return SceneInfo();
}

FieldConfig User::getFieldConfigByFieldID(const std::string& fieldId) const {
    const auto it = fieldMap_.find(fieldId);
    if (it != fieldMap_.end()) return it->second;
    pf::log("User::getFieldConfigByFieldID: no room \"%s\"", fieldId.c_str());
    return FieldConfig();
}

namespace {

// Removes only the first match, so a duplicate id needs a second call, and an unknown id changes
// nothing. It returns straight after erase, which invalidates the iterator.
void eraseFirstWithServerId(std::vector<FreeCoinsInfo>& list, const std::string& id) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->serverId != id) continue;
        list.erase(it);
        return;
    }
}

}  // namespace

void User::removeUserCoinByID(const std::string& id) { eraseFirstWithServerId(userCoinsInfos_, id); }

void User::removeServerSendFreeCoinByID(const std::string& id) {
    eraseFirstWithServerId(freeCoinsInfos_, id);
}

// Replaces the whole price table. The text "a=1&b=2" gives price 1 for a and 2 for b; a piece
// without two parts is skipped, and a repeated product keeps its last price.
void User::setAPIShopPrices(const std::string& text) {
    shopPrices_.clear();
    std::vector<std::string> pieces;
    ParseStrings(text, pieces, '&');
    for (const std::string& piece : pieces) {
        std::vector<std::string> parts;
        ParseStrings(piece, parts, '=');
        if (parts.size() >= 2) shopPrices_[parts[0]] = parts[1];
    }
}

std::string User::getAPIShopPrice(const std::string& productId, const std::string& defaultText) const {
    const auto it = shopPrices_.find(productId);
    return it == shopPrices_.end() ? defaultText : it->second;
}

// The old table is dropped before the check, so a value that is not an object leaves it empty and
// the getters below fall back to their defaults.
void User::setGlobalValues(const rapidjson::Value& values) {
    globalValues_.clear();
    if (!values.IsObject()) {
        pf::log("User::setGlobalValues: \"GlobalValues\" is not an object, the table is empty");
        return;
    }
    for (const auto& member : values.GetObject()) {
        const std::string name(member.name.GetString(), member.name.GetStringLength());
        std::string text;
        if (globalValueText(member.value, &text)) {
            globalValues_[name] = std::move(text);
            continue;
        }
        pf::log("User::setGlobalValues: \"%s\" is neither a string, a number nor a boolean, skipped",
                name.c_str());
    }
}

// A missing key gives 1 here, unlike the float getter's 0, so a caller that needs 0 has to have it
// sent explicitly.
int User::getIntByGlobalValues(const std::string& key) {
    const auto& values = getInstance()->globalValues_;
    const auto it = values.find(key);
    return it == values.end() ? 1 : ParseInt(it->second);
}

float User::getFloatByGlobalValues(const std::string& key) {
    const auto& values = getInstance()->globalValues_;
    const auto it = values.find(key);
    // strtod reads the leading number and gives 0 for a text that does not start with one.
    return it == values.end() ? 0.0f : static_cast<float>(std::strtod(it->second.c_str(), nullptr));
}

std::string User::getStringByGlobalValues(const std::string& key) {
    const auto& values = getInstance()->globalValues_;
    const auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
}

// Searches entries of the form channel=machine for this channel: "27=3;28=9" gives 9. The first
// match wins, and without one the default machine 5 is returned.
int User::getDefuleSceneID() const {
    std::vector<std::string> pieces;
    ParseStrings(getStringByGlobalValues("DefuleGameID"), pieces, ';');
    for (const std::string& piece : pieces) {
        std::vector<int> numbers;
        ParseInts(piece, numbers, '=');
        if (numbers.size() > 1 && numbers[0] == kChannel) return numbers[1];
    }
    return kDefaultSceneId;
}

// Goes through the setters, so gold, experience, tickets, name and picture post their events while
// the rest is still being read. A listener may therefore see a partly updated player.
void User::parseUserInfo(const rapidjson::Value& value) {
    if (!value.IsObject()) {
        pf::log("User::parseUserInfo: the user value is not an object, nothing read");
        return;
    }
    setGold(readUint64(value, "Gold"));
    setExp(readUint64(value, "Exp"));
    setUserId(readString(value, "UserId"));
    store()->setStringForKey(kLastLoginUserIdKey, userId_);
    store()->flush();
    setRechargedGold(readUint64(value, "RechargedGold"));
    setLoginTime(readInt(value, "LoginTimes"));
    setSpinCount(readInt(value, "SpinCount"));
    setTicket(readUint64(value, "Lottery"));
    setNickName(readString(value, "Name"));
    setHeadIndex(readInt(value, "profile"));
    setFortuneWheelTimes(readInt(value, "fortuneWheelTimes"));
    // Cleared first, so an absent Agency does not leave the value of an earlier reply; the member
    // is read only when it is present.
    setAgency("");
    if (findMember(value, "Agency")) setAgency(readString(value, "Agency"));
    const rapidjson::Value* unlocked = findMember(value, "UnlockedSceneID");
    // Without the list, or with null, the machines unlocked so far are kept; an empty array would
    // clear them.
    if (!unlocked || unlocked->IsNull()) return;
    setUnlockedPaidSceneID(asIntArray(*unlocked, "UnlockedSceneID"));
}

void User::parseAppInfo(const rapidjson::Value& value) {
    // Null keeps the earlier record; any other value overwrites all nine fields.
    if (value.IsNull()) return;
    appInfo_.showUpdateDialog = readBool(value, "ShowUpdateDialog");
    appInfo_.updateMessage = readString(value, "UpdateMessage");
    appInfo_.updateUrl = readString(value, "UpdateUrl");
    appInfo_.showRateUsDialog = readBool(value, "ShowRateUpDialog");
    appInfo_.rateUsUrl = readString(value, "RateUsUrl");
    appInfo_.downloadUrl = readString(value, "DownloadUrl");
    appInfo_.openMatch = readBool(value, "OpenMatch");
    appInfo_.noticeTitle = readString(value, "NoticeTitle");
    appInfo_.noticeMessage = readString(value, "NoticeMessage");
}

// Null keeps the rooms already known, while another value that is not an array empties the map. A
// repeated room id keeps its last entry.
void User::parseFieldMap(const rapidjson::Value& value) {
    if (value.IsNull()) return;
    fieldMap_.clear();
    for (const rapidjson::Value& element : elementsOf(value, "fieldList")) {
        MemberCursor members(element);
        FieldConfig field;
        field.fieldId = members.readString("FieldID");
        field.fieldName = members.readString("FieldName");
        field.minGold = members.readInt("MinGold");
        field.maxGold = members.readInt("MaxGold");
        field.minBetId = members.readInt("MinBetID");
        field.maxBetId = members.readInt("MaxBetID");
        field.sceneIds = readIntArray(element, "SceneIDs");
        // The key is a separate copy, because moving the record's own id into the key would leave
        // the stored record without it.
        std::string id = field.fieldId;
        fieldMap_[std::move(id)] = std::move(field);
    }
}

void User::readSceneTexts(MemberCursor& members, SceneInfo* scene) {
    scene->sceneVersion = members.readString("SceneVersion");
    scene->requireMinAppVersion = members.readString("RequireMinAppVersion");
    scene->sceneName = members.readString("SceneName");
    scene->price = members.readFloat("Price");
    scene->buyId = members.readString("BuyID");
}

// Builds a list sorted by machine for roomOf, with one room each. Room "1" with machines 7 and 5
// and room "2" with 5 give (5,"1") and (7,"1"). The pointers refer to the keys of fieldMap_, so
// the list is valid only until that map is changed.
std::vector<std::pair<int, const std::string*>> User::roomOfEachScene() const {
    std::vector<std::pair<int, const std::string*>> rooms;
    // Room ids are texts, so the map runs in text order: "10" comes before "2".
    for (const auto& [fieldId, field] : fieldMap_)
        for (int id : field.sceneIds) rooms.emplace_back(id, &fieldId);
    // By machine; a machine's rooms stay in room-id order, so its first one is kept.
    std::stable_sort(rooms.begin(), rooms.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    rooms.erase(std::unique(rooms.begin(), rooms.end(),
                            [](const auto& a, const auto& b) { return a.first == b.first; }),
                rooms.end());
    return rooms;
}

// A binary search, which relies on the order made by roomOfEachScene; null when no room lists the
// machine.
const std::string* User::roomOf(const std::vector<std::pair<int, const std::string*>>& rooms, int sceneId) {
    const auto found = std::lower_bound(rooms.begin(), rooms.end(), sceneId,
                                        [](const auto& room, int id) { return room.first < id; });
    return found != rooms.end() && found->first == sceneId ? found->second : nullptr;
}

// Keeps the open machines whose first room is the lobby room. Null leaves the previous list in
// place, and a list read before the rooms are known comes out empty.
void User::parseSceneVec(const rapidjson::Value& value) {
    if (value.IsNull()) return;
    workingScenes_.clear();
    const rapidjson::Value::ConstArray elements = elementsOf(value, "sceneList");
    workingScenes_.reserve(elements.Size());
    // Built once for all elements, so each machine costs a binary search instead of a walk through
    // every room.
    const std::vector<std::pair<int, const std::string*>> rooms = roomOfEachScene();
    for (const rapidjson::Value& element : elements) {
        MemberCursor members(element);
        // Closed machines are skipped before anything else is read.
        if (!members.readBool("Open")) continue;
        SceneInfo scene;
        scene.sceneId = members.readInt("SceneId");
        scene.open = true;
        scene.needLevel = members.readInt("NeedLevel");
        pf::log("---------NeedLevel == %d", scene.needLevel);
        const std::string* room = roomOf(rooms, scene.sceneId);
        // Only the lobby room's machines are kept: the texts of the others are not copied.
        if (!room || *room != kLobbyRoomId) continue;
        scene.fieldId = *room;
        readSceneTexts(members, &scene);
        workingScenes_.push_back(std::move(scene));
    }
    // The finished list is assigned in one go, so until then validScenes_ still holds the previous
    // machines.
    validScenes_ = workingScenes_;
}

// Reads what both gift lists share; the other fields keep their defaults, among them gift type 3.
FreeCoinsInfo User::readCoinInfo(MemberCursor& members) {
    FreeCoinsInfo info;
    info.name = members.readString("Name");
    info.coin = members.readInt64("Coin");
    info.serverId = members.readString("ID");
    return info;
}

// Has no early return for null, unlike the room and machine lists: null is logged and leaves an
// empty list.
void User::parseFreeCoinInfo(const rapidjson::Value& value) {
    freeCoinsInfos_.clear();
    const rapidjson::Value::ConstArray elements = elementsOf(value, "freeCoin");
    freeCoinsInfos_.reserve(elements.Size());
    for (const rapidjson::Value& element : elements) {
        MemberCursor members(element);
        FreeCoinsInfo info = readCoinInfo(members);
        if (members.find("GiftType")) info.giftType = members.readInt("GiftType", 3);
        freeCoinsInfos_.push_back(std::move(info));
    }
}

void User::parseUserCoinInfo(const rapidjson::Value& value) {
    userCoinsInfos_.clear();
    const rapidjson::Value::ConstArray elements = elementsOf(value, "userCoin");
    userCoinsInfos_.reserve(elements.Size());
    for (const rapidjson::Value& element : elements) {
        MemberCursor members(element);
        userCoinsInfos_.push_back(readCoinInfo(members));
    }
}

// Passes the store products on without keeping them here. Empty ids are left out, and an empty
// list is still handed over.
void User::parseAllBundleID(const rapidjson::Value& value) {
    if (value.IsNull()) return;
    std::vector<std::string> productIds;
    for (const rapidjson::Value& element : elementsOf(value, "AllBundleID")) {
        std::string id = asString(element, "AllBundleID[]");
        if (!id.empty()) productIds.push_back(std::move(id));
    }
    PlatformSupport::initIAPBundleID(productIds);
}

// The prizes are members named "1" to "16", not an array. A missing one is stored as 0, so the
// list has 16 entries and prize 3 is at index 2.
void User::parseFortuneWheels(const rapidjson::Value& value) {
    if (value.IsNull()) return;
    fortuneWheels_.clear();
    for (int i = 1; i <= kFortuneWheelPrizes; ++i) {
        const rapidjson::Value* prize = readObject(value, std::to_string(i).c_str());
        fortuneWheels_.push_back(prize ? readInt(*prize, "Gold") : 0);
    }
}
