#pragma once
// The player model: the one process-wide record of the logged-in player (balances, level,
// name, login kind and social account, gift lists, the lobby's machines and rooms, the
// server's global values, the store's prices and three settings that survive restarts).
// Every screen reads it through User::getInstance(); the login sequence and a few replies
// fill it through the parse operations. Setters of displayed values post their refresh
// event synchronously (no user data): observers run before the setter returns.
// Main thread only, except getUserIdCopy().

#include <rapidjson/fwd.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Bridge/ThirdUserInfo.h"
#include "Model/AppInfo.h"
#include "Model/FieldConfig.h"
#include "Model/FreeCoinsInfo.h"
#include "Model/SceneInfo.h"
#include "Utils/Singleton.h"

class MemberCursor;

class User : public Singleton<User> {
public:
    // How the player logged in; THIRD_LOGIN_NONE when no login kind is stored.
    enum ThirdLoginType {
        THIRD_LOGIN_NONE = -1,
        THIRD_LOGIN_GUEST = 0,
        THIRD_LOGIN_FACEBOOK = 1,
        THIRD_LOGIN_GOOGLE_PLAY = 2,
        THIRD_LOGIN_WECHAT = 3,
        THIRD_LOGIN_PLATFORM_VIEW = 4,
    };

    // Reads the three stored settings ("USERDEFAULT_PLAY_SOUND", "USERDEFAULT_OTHER_PLAYER",
    // "USERDEFAULT_LOCK_DURING_AUTO"); everything else starts empty, level 1.
    User();
    ~User() override;

    // Balances. setGold / setTicket post NOTIFICATION_REFRESH_USER_GOLD / _TICKET.
    virtual unsigned long long getGold() const;
    virtual void setGold(unsigned long long gold);
    virtual unsigned long long getTicket() const;
    virtual void setTicket(unsigned long long ticket);
    // Total experience. setExp restarts at level 1 with the whole amount as in-level
    // experience, applies the level rule, then posts NOTIFICATION_REFRESH_USER_EXP.
    virtual unsigned long long getExp() const;
    virtual void setExp(unsigned long long exp);
    // Posts NOTIFICATION_REFRESH_USER_NICKNAME.
    virtual std::string getNickName() const;
    virtual void setNickName(std::string name);
    // Posts NOTIFICATION_REFRESH_USER_HEADPIC.
    virtual int getHeadIndex() const;
    virtual void setHeadIndex(int index);
    virtual int getCurrentLevel() const;
    virtual void setCurrentLevel(int level);
    // Login count (1 on the first login).
    virtual int getLoginTime() const;
    virtual void setLoginTime(int times);
    virtual unsigned long long getExpInCurrentLevel() const;
    virtual void setExpInCurrentLevel(unsigned long long exp);
    virtual int getCurrentPageIndex() const;
    virtual void setCurrentPageIndex(int index);
    // Ids of the bought (paid) machines.
    virtual std::vector<int> getUnlockedPaidSceneID() const;
    virtual void setUnlockedPaidSceneID(std::vector<int> ids);
    // The 16 lucky-wheel prizes, in wheel order.
    virtual std::vector<int> getFortuneWheels() const;
    virtual void setFortuneWheels(std::vector<int> prizes);
    virtual int getSpinCount() const;
    virtual void setSpinCount(int count);
    // Also stores the kind as int under "UserDefaultKey_LastThirdLoginType" (flushed).
    virtual ThirdLoginType getThirdLoginType() const;
    virtual void setThirdLoginType(ThirdLoginType type);
    // The social-network account.
    virtual ThirdUserInfo getThirdUserInfo() const;
    virtual void setThirdUserInfo(ThirdUserInfo info);
    // A non-zero result also stores now in seconds under "UserDefaultKey_FB_Permission_Date".
    virtual ThirdSDKRequestResult getRequestPublishActionResult() const;
    virtual void setRequestPublishActionResult(ThirdSDKRequestResult result);
    virtual std::string getFBShareActionType() const;
    virtual void setFBShareActionType(std::string type);
    virtual std::string getFBShareActionID() const;
    virtual void setFBShareActionID(std::string id);
    // Free-coin gifts from the server.
    virtual std::vector<FreeCoinsInfo> getFreeCoinsInfos() const;
    virtual void setFreeCoinsInfos(std::vector<FreeCoinsInfo> infos);
    // Gold transferred to the player.
    virtual std::vector<FreeCoinsInfo> getUserCoinsInfos() const;
    virtual void setUserCoinsInfos(std::vector<FreeCoinsInfo> infos);
    virtual int getLoginFBAwardGold() const;
    virtual void setLoginFBAwardGold(int gold);
    // A copy of the application information the server sent (all defaults before login).
    virtual AppInfo getAppInfo() const;
    virtual void setAppInfo(AppInfo info);
    // The machines of the lobby.
    virtual std::vector<SceneInfo> getValidSceneVec() const;
    virtual void setValidSceneVec(std::vector<SceneInfo> scenes);
    // Rooms by room id.
    virtual std::map<std::string, FieldConfig> getFieldMap() const;
    virtual void setFieldMap(std::map<std::string, FieldConfig> fields);
    // The server's user id ("" before login). setUserId also updates getUserIdCopy().
    virtual std::string getUserId() const;
    virtual void setUserId(std::string userId);
    // Total recharged gold.
    virtual unsigned long long getRechargedGold() const;
    virtual void setRechargedGold(unsigned long long gold);
    // Lucky-wheel spins used today.
    virtual int getFortuneWheelTimes() const;
    virtual void setFortuneWheelTimes(int times);
    // Settings kept in the key-value store (flushed on every set).
    // Sound: "USERDEFAULT_PLAY_SOUND". Off saves the music and effect volumes, silences both
    // and every special track; on restores the saved volumes.
    virtual bool getIsPlaySound() const;
    virtual void setIsPlaySound(bool on);
    // What switching the sound does to the players, run by setIsPlaySound after storing.
    // The sound manager installs it when the library loads; unset, it is skipped (logged).
    static void setSoundSwitch(std::function<void(bool on)> switcher);
    // Simulated other players: "USERDEFAULT_OTHER_PLAYER"; posts NOTIFICATION_OTHER_PLAYER.
    virtual bool getIsOtherPlayer() const;
    virtual void setIsOtherPlayer(bool on);
    // Screen lock during auto-spin: "USERDEFAULT_LOCK_DURING_AUTO"; posts
    // NOTIFICATION_LOCK_SCREEN_IN_AUTO_STATUS_CHANGE.
    virtual bool getIsLockScreenDuringAuto() const;
    virtual void setIsLockScreenDuringAuto(bool on);
    // Promoter (agency) id; "" when unbound.
    virtual std::string getAgency() const;
    virtual void setAgency(std::string agency);

    // The user id as last set, read under a lock: safe from any thread (the Java part
    // asks for it on its own threads).
    std::string getUserIdCopy() const;

    // Gold and tickets plus or minus n, then the refresh event. Adding saturates at the
    // 64-bit maximum and taking stops at 0; both log when they clamp.
    void addGold(unsigned long long n);
    void reduceGold(unsigned long long n);
    void addTicket(unsigned long long n);
    void reduceTicket(unsigned long long n);
    // Adds a signed gold amount from a reply: only when it is above 0 (then as addGold). A
    // negative amount is logged and not added; 0 changes nothing. No event unless added.
    void addSignedGold(long long n);
    // Adds n to the total and in-level experience, applies the level rule (one
    // NOTIFICATION_REFRESH_USER_LEVEL and one "levelUp" report per level gained), then
    // posts NOTIFICATION_REFRESH_USER_EXP.
    void addExp(unsigned long long n);
    // The experience that completes `level` (the level table's "Exp").
    unsigned long long getUpgradeNeedExp(int level) const;
    // The level rule: while *expInLevel reaches the level's need, moves up a level and
    // takes the need off. Stops at the table's top level (the experience keeps growing
    // there) and at a level whose need is 0 (no usable table).
    void initLevelInfo(int* level, unsigned long long* expInLevel);
    // The bet value allowed at the current level: the level's MaxBetId looked up in the bet
    // table of the machine loaded last (0 when that table has no such id).
    int getMaxBet() const;
    // The stored "UserDefaultKey_LastThirdLoginType"; -1 when absent.
    int getLastThirdLoginType() const;
    // Whether the publish permission may be asked for now: never once granted (result 0),
    // else when none was refused yet or the last refusal is more than 3 days old.
    bool canRequestFacebookPublishActionPermission() const;
    // Schedules the come-back reminder (101, only after login; also stores now under
    // "UserDefaultKey_LastLoginTime") and the daily lucky-wheel reminder (102) through
    // the Java part, with texts localised now.
    virtual void addLocalNotification();
    // True when `sceneId` is among the bought machines.
    bool isScenePaid(int sceneId) const;
    // The first lobby machine with that id; a default SceneInfo when there is none.
    SceneInfo getSceneInfoBySceneID(int sceneId) const;
    // The room with that id; a default FieldConfig (logged) when there is none.
    FieldConfig getFieldConfigByFieldID(const std::string& fieldId) const;
    // Erase the first entry of the transferred-gold / server free-coin list whose server
    // id equals `id`; nothing when none matches.
    void removeUserCoinByID(const std::string& id);
    void removeServerSendFreeCoinByID(const std::string& id);
    // Replaces the store-price table from "id=price&id=price..." (pieces without "=" are
    // dropped, a later id wins, parts after a second "=" are ignored).
    void setAPIShopPrices(const std::string& text);
    // The stored price text of `productId`, or `defaultText` when the table has none.
    std::string getAPIShopPrice(const std::string& productId, const std::string& defaultText) const;

    // Server global values. setGlobalValues replaces the whole table from the "global"
    // reply's "GlobalValues" object: strings as they are, numbers as their JSON text,
    // true/false as "1"/"0"; members of other types are skipped (logged). A non-object
    // empties the table (logged).
    void setGlobalValues(const rapidjson::Value& values);
    // Leading decimal integer of the value (atoi: 0 without one); 1 when the key is absent.
    static int getIntByGlobalValues(const std::string& key);
    // The value read by strtod (0 without a number); 0 when the key is absent.
    static float getFloatByGlobalValues(const std::string& key);
    // The value text; "" when the key is absent.
    static std::string getStringByGlobalValues(const std::string& key);
    // The default machine for channel 28 from "DefuleGameID" ("27=3;28=9" gives 9); 5 when
    // no piece names channel 28.
    int getDefuleSceneID() const;

    // Reply readers; every read is typed (a missing or wrong-typed key gives the field's
    // default plus a log line). The user object: balances, experience (level rule), id
    // (also stored under "UserDefaultKey_LastLoginUserID"), counters, name, head, promoter
    // id (cleared when absent) and, when present, the bought machines (replaced).
    void parseUserInfo(const rapidjson::Value& value);
    // The "app" object into getAppInfo(); nothing for null.
    void parseAppInfo(const rapidjson::Value& value);
    // The "fieldList" array replaces the rooms (a later equal FieldID wins); nothing for null.
    void parseFieldMap(const rapidjson::Value& value);
    // The "sceneList" array: the open machines of room "1" become the lobby list (run
    // parseFieldMap first); nothing for null.
    void parseSceneVec(const rapidjson::Value& value);
    // The "freeCoin" array replaces the server free-coin list (gift type 3 when absent).
    void parseFreeCoinInfo(const rapidjson::Value& value);
    // The "userCoin" array replaces the transferred-gold list.
    void parseUserCoinInfo(const rapidjson::Value& value);
    // The non-empty product ids of "AllBundleID" go to the store through the Java part;
    // nothing is kept; nothing for null.
    void parseAllBundleID(const rapidjson::Value& value);
    // The "fortuneWheel" object's members "1" to "16" ("Gold" each) become the prizes;
    // nothing for null.
    void parseFortuneWheels(const rapidjson::Value& value);

private:
    void post(const char* event) const;
    void changeGold(unsigned long long gold);
    void applyLevelRuleAndPostExp();
    // The texts and price of a kept machine.
    static void readSceneTexts(MemberCursor& members, SceneInfo* scene);
    static FreeCoinsInfo readCoinInfo(MemberCursor& members);
    // Each listed machine's first room (in room-id order), by machine id; the room ids
    // point into fieldMap_.
    std::vector<std::pair<int, const std::string*>> roomOfEachScene() const;
    // The room of `sceneId` in `rooms` (from roomOfEachScene), or null.
    static const std::string* roomOf(const std::vector<std::pair<int, const std::string*>>& rooms,
                                     int sceneId);

    std::vector<SceneInfo> workingScenes_;
    unsigned long long gold_ = 0;
    unsigned long long ticket_ = 0;
    unsigned long long exp_ = 0;
    std::string nickName_;
    int headIndex_ = 0;
    int currentLevel_ = 1;
    int loginTime_ = 0;
    unsigned long long expInCurrentLevel_ = 0;
    int currentPageIndex_ = 0;
    std::vector<int> unlockedPaidSceneIds_;
    std::vector<int> fortuneWheels_;
    int spinCount_ = 0;
    ThirdLoginType thirdLoginType_ = THIRD_LOGIN_NONE;
    ThirdUserInfo thirdUserInfo_;
    ThirdSDKRequestResult requestPublishActionResult_ = 1;
    std::string fbShareActionType_;
    std::string fbShareActionId_;
    std::vector<FreeCoinsInfo> freeCoinsInfos_;
    std::vector<FreeCoinsInfo> userCoinsInfos_;
    int loginFBAwardGold_ = 0;
    AppInfo appInfo_;
    std::vector<SceneInfo> validScenes_;
    std::map<std::string, FieldConfig> fieldMap_;
    std::string userId_;
    unsigned long long rechargedGold_ = 0;
    int fortuneWheelTimes_ = 0;
    bool isPlaySound_ = true;
    bool isOtherPlayer_ = true;
    bool isLockScreenDuringAuto_ = false;
    std::string agency_;
    std::map<std::string, std::string> globalValues_;
    std::map<std::string, std::string> shopPrices_;

    mutable std::mutex userIdCopyMutex_;
    std::string userIdCopy_;
};
