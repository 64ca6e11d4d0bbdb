#pragma once
// One row per static Java method of the bridge class: the game call that reaches it, its
// JNI signature and the arguments the stand-in records for that call. Shared by the
// tests against the full stand-in and against a bridge class that lacks the methods.

#include <functional>
#include <string>
#include <vector>

#include "Bridge/AndroidSupport.h"
#include "Bridge/PlatformSupport.h"
#include "Model/User.h"
#include "pf/scene/Director.h"

namespace bridge_test {

// Runs one frame of a sixtieth of a second, including work that was queued for the main thread.
inline void step() { pf::Director::getInstance()->step(1.0f / 60); }

// Each friend also gets a name that differs from the id, so a call that sent names in place of ids
// would show in the recorded arguments. No ids give an empty list.
inline std::vector<ThirdUserInfo> friendsWithIds(const std::vector<std::string>& ids) {
    std::vector<ThirdUserInfo> friends;
    for (const std::string& id : ids) {
        ThirdUserInfo person;
        person.id = id;
        person.firstName = "name of " + id;
        friends.push_back(person);
    }
    return friends;
}

// The signature is in JNI notation, with the parameter types in brackets and then the return type:
// "(Z)V" takes a boolean and returns nothing. It has to match the Java method exactly, because JNI
// looks methods up by name and signature together.
struct FacadeCall {
    const char* method;
    const char* signature;
    // Takes nothing and returns nothing; a row whose game call returns a value drops it, since
    // only the arguments sent to Java are recorded.
    std::function<void()> call;
    // The recorded arguments, a JSON array.
    const char* args;
};

// Every row sets up what its call reads (the social account of shareWithContent).
inline const std::vector<FacadeCall>& facadeCalls() {
    // Built once, on first use, and handed out by reference, so callers share one table. Some rows
    // hold edge cases on purpose: a null URL reaches Java as "", and an empty friend list still
    // makes the call, with one empty string. A new bridge method needs a row here to be covered by
    // the tests that walk the table.
    static const std::vector<FacadeCall> calls = {
        {"getUniId", "()Ljava/lang/String;", [] { PlatformSupport::getUniId(); }, "[]"},
        {"idleTimerDisabled", "(Z)V",
         [] {
             // The one row that steps: the request is carried out on the next frame, so without
             // the step its Java call would not be recorded by the time the row returns.
             PlatformSupport::idleTimerDisabled(true);
             step();
         },
         "[true]"},
        {"openUrlString", "(Ljava/lang/String;)V", [] { PlatformSupport::openShop("market://app"); },
         R"(["market://app"])"},
        {"openUrl", "(Ljava/lang/String;)V", [] { PlatformSupport::openUrl(nullptr); }, R"([""])"},
        {"getAppVersionName", "()Ljava/lang/String;", [] { PlatformSupport::getAppVersionName(); }, "[]"},
        {"message", "(Ljava/lang/String;)V", [] { PlatformSupport::message("hi \xF0\x9F\x98\x80"); },
         "[\"hi \xF0\x9F\x98\x80\"]"},
        {"email", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         [] { PlatformSupport::email("", "Subject", "Body\nline"); }, R"(["","Subject","Body\nline"])"},
        {"canSendEmail", "()Z", [] { PlatformSupport::canSendEmail(); }, "[]"},
        {"canSendMessage", "()Z", [] { PlatformSupport::canSendMessage(); }, "[]"},
        {"initIAPBundleID", "(Ljava/lang/String;)V",
         [] {
             // The ids travel as a single string joined by "&", so the Java method takes one text
             // and not an array, and an id that contained "&" would be split in two.
             PlatformSupport::initIAPBundleID({"p1", "p2", "p3"});
         },
         R"(["p1&p2&p3"])"},
        {"buyProduct", "(Ljava/lang/String;Ljava/lang/String;)V",
         [] { PlatformSupport::buyProduct("coins.1", "0.99"); }, R"(["coins.1","0.99"])"},
        {"showExitGameDialog", "()V", [] { PlatformSupport::showExitGameDialog(); }, "[]"},
        {"showThirdLoginView", "()V", [] { PlatformSupport::showThirdLoginView(); }, "[]"},
        {"logoutThird", "()V", [] { PlatformSupport::logoutThird(); }, "[]"},
        {"loginToGooglePlay", "()V", [] { PlatformSupport::loginToGooglePlay(); }, "[]"},
        {"logoutGooglePlay", "()V", [] { PlatformSupport::logoutGooglePlay(); }, "[]"},
        {"openShopEvent", "(Ljava/lang/String;)V", [] { PlatformSupport::openShopEvent("u-1"); },
         R"(["u-1"])"},
        {"levelUp", "(Ljava/lang/String;Ljava/lang/String;)V", [] { PlatformSupport::levelUp("u-1", "7"); },
         R"(["u-1","7"])"},
        {"accountLoginEvent", "(Ljava/lang/String;Ljava/lang/String;)V",
         [] { PlatformSupport::accountLoginEvent("u-1", "facebook"); }, R"(["u-1","facebook"])"},
        {"loginToWechat", "()V", [] { PlatformSupport::loginToWechat(); }, "[]"},
        {"umShareImage", "(Ljava/lang/String;)V",
         [] { PlatformSupport::umShareWithCapture("/w/will_share.png"); }, R"(["/w/will_share.png"])"},
        {"loginToFacebook", "()V", [] { PlatformSupport::loginToFacebook(); }, "[]"},
        {"logoutFacebook", "()V", [] { PlatformSupport::logoutFacebook(); }, "[]"},
        {"initFacebookUserInfo", "()V", [] { PlatformSupport::initFacebookUserInfo(); }, "[]"},
        {"requestFacebookPublishAction", "()V", [] { PlatformSupport::requestFacebookPublishAction(); },
         "[]"},
        {"isHaveFBPublishActions", "()Z", [] { PlatformSupport::isHaveFBPublishActions(); }, "[]"},
        {"queryFacebookRequest", "()V", [] { PlatformSupport::queryFacebookRequest(); }, "[]"},
        {"requestInvitableFriendsList", "()V", [] { PlatformSupport::requestInvitableFriendsList(); }, "[]"},
        {"shareWithContent", "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
         [] {
             // The fourth recorded argument, "Ann", comes from this stored account and not from
             // the parameters of the call. Without it the row would depend on what an earlier test
             // left in the shared user. The share type is sent as its number, here 2.
             ThirdUserInfo account;
             account.firstName = "Ann";
             User::getInstance()->setThirdUserInfo(account);
             PlatformSupport::shareWithContent(FB_SHARE_DICE_BONUS, "won", "50,000");
         },
         R"([2,"won","50,000","Ann",12])"},
        {"requestUsedAppFriendsList", "()V", [] { PlatformSupport::requestUsedAppFriendsList(); }, "[]"},
        {"sendInviteFriendRequest", "(Ljava/lang/String;)V",
         [] {
             // Only the ids are sent, joined by "&"; the names given by friendsWithIds do not
             // appear.
             PlatformSupport::sendInviteFriendRequest(friendsWithIds({"id1", "id2", "id3"}));
         },
         R"(["id1&id2&id3"])"},
        {"sendFriendGiftRequest", "(Ljava/lang/String;)V",
         [] { PlatformSupport::sendFriendGiftRequest(friendsWithIds({})); }, R"([""])"},
        {"deleteFacebookRequest", "(Ljava/lang/String;)V",
         [] { PlatformSupport::deleteFacebookRequest("r-9"); }, R"(["r-9"])"},
        {"getLocalPriceAndSymbol", "(Ljava/lang/String;)Ljava/lang/String;",
         [] { PlatformSupport::getLocalPriceAndSymbol("coins.2"); }, R"(["coins.2"])"},
        {"startCheckOrder", "()V", [] { PlatformSupport::startCheckOrder(); }, "[]"},
        {"copyStringToPasteboard", "(Ljava/lang/String;)Z",
         [] { PlatformSupport::copyStringToPasteboard("ABC-1"); }, R"(["ABC-1"])"},
        {"startGetGoogleShopPrices", "(Ljava/lang/String;)V",
         [] { AndroidSupport::startGetGoogleShopPrices("p1&p2"); }, R"(["p1&p2"])"},
        {"payByThird", "(Ljava/lang/String;)V", [] { PlatformSupport::payByThird("order"); }, R"(["order"])"},
        {"addLocalNotification",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
         [] { PlatformSupport::addLocalNotification("Title", "Come back", "1798761600", "3600", 101); },
         R"(["Title","Come back","1798761600","3600",101])"},
    };
    return calls;
}

}  // namespace bridge_test
