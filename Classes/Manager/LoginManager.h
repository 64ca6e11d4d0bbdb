#pragma once
// The login of the player: asks the server for its global values (following at most
// kMaxRedirects redirects per login scene), starts a guest login or a social login
// through the platform bridge, sends "login", fills the player model from the reply,
// downloads the missing machine icons, the share pictures and the bonus script, collects
// the player's pending social-network requests, and tells its caller when everything the
// lobby needs is in place. It also pays out gold for opened share links.
//
// Lifetime: one process-wide instance (Singleton), created by the login scene and never
// destroyed; it listens to the platform's login events from its creation on. The caller's
// callback is called at most once per login and then dropped; the node given for the busy
// indicator is held weakly (a node destroyed since reads as "the running scene").
// Main thread only: the bridge posts its events there and replies arrive there, one step
// (under lockstep) after their request was sent.

#include <functional>
#include <string>
#include <vector>

#include "Bridge/FBRequestInfo.h"
#include "Model/SceneInfo.h"
#include "Model/User.h"
#include "Net/HttpMessageHandler.h"
#include "Utils/Singleton.h"

namespace pf {
class EventListener;
class Node;
}  // namespace pf

class LoginManager : public Singleton<LoginManager>, public HttpMessageHandler {
public:
    using LoginCallback = std::function<void(bool)>;

    // Redirects to "RightServer" followed between two getGlobal() calls from outside.
    static constexpr int kMaxRedirects = 3;

    // Starts a login of `type` (0 guest, 1 Facebook, 2 Google Play, 3 WeChat, 4 the
    // platform's login view), abandoning whatever an earlier one left pending. With
    // `showHud` the busy indicator goes up now on `node` (null: the running scene) and down
    // at the completion. A guest login sends "login" now; a social one asks the platform
    // first. `callback` later receives whether a player id is present, once.
    void startLogin(User::ThirdLoginType type, LoginCallback callback, bool showHud, pf::Node* node);
    // POST "global" now with the busy indicator (hidden on the reply); its reply stores the
    // global values and either follows the redirect (asking again) or posts
    // "NOTIFICATION_GETGLOBAL_FINISH". Resets the redirect count.
    void getGlobal();
    // Back to login kind guest with an empty social account (both stored in the model).
    void clearThirdLoginInfo();
    // A social logout was reported: clearThirdLoginInfo().
    void fbLogoutFinished();
    // Results of the platform logins (0 success, 1 cancelled, other values failures).
    void fbLoginFinished(int result);
    void gpLoginFinished(int result);
    void WechatLoginFinished(int result);
    void ThirdLoginFinished(int result);
    // The completion test: when every step is done and no icon is pending, clears the
    // steps, takes its busy indicator share down, calls and drops the callback and, after a
    // Facebook login, posts "NOTIFICATION_LOGIN_WITH_FACEBOOK". Otherwise nothing.
    void checkIfLoginFinish();

    // The player's pending social-network requests (the gift screens read and edit them).
    std::vector<FBRequestInfo>& getFBRequestInfos() { return fbRequestInfos_; }
    // Gifts waiting for the player: "SEND_FREE_COINS" requests plus the server's free coins.
    int getFBRequestGiftInfoCount() const;
    // Erases the first pending request with that request id; nothing when none has it.
    void removeFriendSendFreeCoinByRequestID(const std::string& id);

    // Observable state of the current login.
    const std::string& getEnterBonusVersion() const { return enterBonusVersion_; }
    const std::vector<SceneInfo>& getPendingSceneIcons() const { return pendingSceneIcons_; }
    const std::vector<std::string>& getPendingSharePics() const { return pendingSharePics_; }
    bool hasLoginCallback() const { return static_cast<bool>(loginCallback_); }
    // The node the busy indicator goes on: the stored node while it lives, else null
    // (meaning the running scene).
    pf::Node* getHudParent() const;

    // Test seam: forgets the current login and the requests, and registers the event
    // listeners again (the test driver's reset removes every listener).
    void resetForTests();

    // Replies: "login", "loginbyshare", "enterbonusversion" and "global" by their tag.
    void handleHttpMessage(pf::net::HttpClient* client, pf::net::HttpResponse* response,
                           const rapidjson::Value& reply, const std::string& tag) override;
    // A reply that is not JSON on the login scene: logged; a login step ends the attempt.
    void handleHttpRawMessage(pf::net::HttpClient* client, pf::net::HttpResponse* response,
                              const std::string& body, const std::string& tag, int parseError) override;
    // A refused "login" or "enterbonusversion" ends the attempt with callback(false).
    void handleHttpErrorcode(const std::string& tag, int errorcode) override;
    // An icon, share picture or the bonus script is in place.
    void handleHttpDownloadMessage(const std::string& url) override;
    // After the retries: an icon or picture is dropped and the login goes on; the bonus
    // script ends the attempt with callback(false) (its stored version stays as it was).
    void handleHttpDownloadFailed(const std::string& url) override;
    // Lost connection: indicator down, then the reconnect dialog; a request sent without
    // indicator is sent again with the indicator shown on getHudParent().
    void handleHttpError(pf::net::HttpClient* client, pf::net::HttpResponse* response,
                         MessageDetail& record) override;

private:
    friend class Singleton<LoginManager>;
    LoginManager();
    ~LoginManager() override;

    void addListeners();
    void removeListeners();
    void setHudParent(pf::Node* node);
    void requestGlobal();
    void sendLoginToOurServer();
    void startDownloadIcon();
    void startDownloadSharePic();
    void startUpdateEnterBonusFile();
    void downloadEnterBonusFile();
    void deleteInviteFriendRequest();
    void sendToOurServerInvitedFriendLoginIn(const std::string& from);
    void requestShareGold();
    void onPlatformLoginResult(int result);
    void showLoginErrorDialog();
    void clearSteps();
    void setAllSteps();
    // Ends the current attempt: indicator share back, callback(false), nothing pending.
    void endAttempt();
    void callCallback(bool loggedIn);
    void handleLoginReply(const rapidjson::Value& value);
    void queueMissingIcons();
    void queueSharePictures();
    void handleEnterBonusVersion(const rapidjson::Value& value);
    void handleGlobalReply(const rapidjson::Value& value);
    void handleShareGoldReply(const rapidjson::Value& value);
    // Takes a scene icon or share picture off its pending list; false for the bonus script.
    bool dropPendingPicture(const std::string& url);
    void onEnterBonusDownloaded();
    bool isLoginStepTag(const std::string& tag) const;

    std::string enterBonusVersion_;
    pf::Node* hudParent_ = nullptr;  // not retained; see getHudParent()
    std::string hudParentWatch_;     // event name of the listener that lives as long as hudParent_
    bool showHudFlag_ = false;
    bool isPublishActionChecked_ = false;
    bool isLoginReplied_ = false;
    bool isFBRequestQueried_ = false;
    bool isEnterBonusReady_ = false;
    std::vector<SceneInfo> pendingSceneIcons_;
    std::vector<std::string> pendingSharePics_;
    std::vector<FBRequestInfo> fbRequestInfos_;
    LoginCallback loginCallback_;
    int redirects_ = 0;
    std::vector<pf::EventListener*> listeners_;  // retained
};
