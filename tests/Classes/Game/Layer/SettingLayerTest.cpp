// The settings page from its packaged layout on a running scene: the three switches with
// their stored settings, sound and events, the check boxes' background rule, the account
// view per login kind, the sign-in and sign-out buttons, the server switches for the about
// and invite buttons, and the review button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Game/Popup/DialogFixture.h"
#include "Classes/Manager/LoginFixture.h"
#include "Classes/Model/UserTestSupport.h"
#include "Game/Layer/AboutLayer.h"
#include "Game/Layer/SettingLayer.h"
#include "Game/Popup/UIStackManager.h"
#include "Game/Web/WebImageView.h"
#include "Manager/SoundManager.h"
#include "Model/RateUsRecord.h"
#include "Utils/Language.h"
#include "Utils/Notifications.h"
#include "pf/audio/SimpleAudio.h"
#include "pf/base/Log.h"
#include "pf/files/UserDefault.h"
#include "pf/graphics/ShaderProgram.h"
#include "pf/graphics/Sprite.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/ui/CheckBox.h"
#include "pf/ui/Text.h"

using pf::audio::SimpleAudio;

namespace {

// The line break is part of the expected message, which is compared as a whole.
constexpr char kSignOutMessage[] = "You'll miss out on FREE gifts\nand playing with your friends!";

// Each test prepares the shared User, opens a page with openPage(), taps its real buttons and
// reads the outcome from the page, the stored settings and the recorded events. Tests that open
// several pages call removeUI() after each one, because pages are kept on a shared stack. User,
// the audio layer and the login state outlive a test, so they are set to known values at both
// ends.
class SettingLayerTest : public LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        ResetUserForTest();
        setSwitches(true, false, false);
        SimpleAudio::end();
        // The record is cleared last, so audio calls made while setting up are not counted for the
        // test.
        SimpleAudio::clearRecordedCalls();
    }
    void TearDown() override {
        setSwitches(true, true, false);
        User::getInstance()->setThirdLoginType(User::THIRD_LOGIN_GUEST);
        User::getInstance()->setThirdUserInfo(ThirdUserInfo());
        User::getInstance()->setAppInfo(AppInfo());
        SimpleAudio::end();
        LoginFixture::TearDown();
    }
    // Goes through the normal setters, which store the values and may post events. A test that
    // counts events therefore creates its recorder after this call.
    static void setSwitches(bool sound, bool others, bool lock) {
        User* user = User::getInstance();
        user->setIsPlaySound(sound);
        user->setIsOtherPlayer(others);
        user->setIsLockScreenDuringAuto(lock);
    }
    // The page opened as the top bar opens it, its pop-in finished.
    SettingLayer* openPage() {
        // The steps let the opening animation finish, so that taps meet the buttons at their final
        // places. Callers still have to check the returned page for null.
        SettingLayer* page = SettingLayer::open();
        EXPECT_NE(page, nullptr);
        step(kPopInSteps);
        return page;
    }
    // First and last name differ, so a test can tell whether both or just the first is shown. The
    // picture url points to the local machine, so no outside server is needed.
    static ThirdUserInfo account(bool silhouette) {
        ThirdUserInfo info;
        info.firstName = "Ann";
        info.lastName = "Lee";
        info.pictureUrl = "http://127.0.0.1:1/pictures/ann.jpg";
        info.id = "acc-7";
        info.isSilhouette = silhouette;
        return info;
    }
    // The account details are stored even for a guest, which lets the tests show that the page
    // ignores them for that login kind.
    static void signIn(User::ThirdLoginType type, bool silhouette = false) {
        User::getInstance()->setThirdUserInfo(account(silhouette));
        User::getInstance()->setThirdLoginType(type);
    }
    // The node and all its ancestors are visible.
    static bool shown(const pf::Node* node) {
        // isVisible() reports only a node's own flag, so a node under a hidden parent needs this
        // walk up to the root.
        for (; node; node = node->getParent())
            if (!node->isVisible()) return false;
        return true;
    }
    static int buttonSounds() { return buttonSoundCount(); }
    // A sprite without a shader program gives an empty name, which makes a comparison fail instead
    // of crashing.
    static std::string fragmentOf(pf::Sprite* sprite) {
        return sprite->getShaderProgram() ? sprite->getShaderProgram()->getFragmentFile() : "";
    }
};

TEST_F(SettingLayerTest, EachSwitchStoresItsSettingPostsItsEventAndRefreshesItsBox) {
    // The cases hold pointers to members, so one loop body can test three boxes, each with its own
    // getter and storage key. A null event means that changing the setting must post neither of
    // the recorded events.
    struct Case {
        const char* name;
        pf::ui::CheckBox* (SettingLayer::*box)() const;
        const char* key;
        bool (User::*read)() const;
        const char* event;  // posted by the setter, or null
    };
    const Case cases[] = {
        {"lock", &SettingLayer::getLockCheckBox, "USERDEFAULT_LOCK_DURING_AUTO",
         &User::getIsLockScreenDuringAuto, NOTIFICATION_LOCK_SCREEN_IN_AUTO_STATUS_CHANGE},
        {"sound", &SettingLayer::getSoundCheckBox, "USERDEFAULT_PLAY_SOUND", &User::getIsPlaySound, nullptr},
        {"others", &SettingLayer::getOtherPlayerCheckBox, "USERDEFAULT_OTHER_PLAYER", &User::getIsOtherPlayer,
         NOTIFICATION_OTHER_PLAYER},
    };
    // Both events are recorded in each case, so a switch that posted the other one's event would
    // be noticed as well.
    const std::vector<std::string> events = {NOTIFICATION_LOCK_SCREEN_IN_AUTO_STATUS_CHANGE,
                                             NOTIFICATION_OTHER_PLAYER};
    for (const Case& c : cases) {
        // Must come before the recorder exists, since these setters can post the events being
        // watched. It also fixes the start: with each setting off, the first tap turns the box on
        // and the second turns it off.
        setSwitches(false, false, false);
        EventRecorder recorder(events);
        SettingLayer* page = openPage();
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(recorder.events().empty()) << c.name << ": showing the settings fires nothing";
        pf::ui::CheckBox* box = (page->*c.box)();
        ASSERT_NE(box, nullptr) << c.name;
        EXPECT_EQ(box->getZoomScale(), 0) << c.name;
        for (bool on : {true, false}) {
            recorder.clear();
            tapOn(box);
            EXPECT_EQ(box->isSelected(), on) << c.name;
            EXPECT_EQ((User::getInstance()->*c.read)(), on) << c.name;
            // The default is the opposite of the expected value, so a key that was never written
            // fails: for on = true a missing key reads as false.
            EXPECT_EQ(pf::UserDefault::getInstance()->getBoolForKey(c.key, !on), on) << c.name;
            EXPECT_EQ(recorder.events(),
                      c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{})
                << c.name;
            EXPECT_EQ(box->getRendererBackground()->isVisible(), !on) << c.name;
        }
        page->removeUI();
    }
}

TEST_F(SettingLayerTest, SoundOffSilencesMusicAndEffectsAtOnceAndOnRestoresThem) {
    setSwitches(true, false, false);
    SoundManager* sound = SoundManager::getInstance();
    // Two different volumes are used, neither of them full, so a restore to a fixed value or to
    // the wrong channel would show.
    sound->setMusic(0.8f);
    sound->setSoundeffect(0.6f);
    SettingLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->getSoundCheckBox()->isSelected());
    tapOn(page->getSoundCheckBox());
    EXPECT_EQ(sound->getMusic(), 0);
    EXPECT_EQ(sound->getSoundeffect(), 0);
    // The default of true makes a missing key fail here, and the default of false does the same
    // after the second tap.
    EXPECT_FALSE(pf::UserDefault::getInstance()->getBoolForKey("USERDEFAULT_PLAY_SOUND", true));
    tapOn(page->getSoundCheckBox());
    // The earlier volumes have to come back, which means that switching off may silence the sound
    // but must not lose them.
    EXPECT_FLOAT_EQ(sound->getMusic(), 0.8f);
    EXPECT_FLOAT_EQ(sound->getSoundeffect(), 0.6f);
    EXPECT_TRUE(pf::UserDefault::getInstance()->getBoolForKey("USERDEFAULT_PLAY_SOUND", false));
}

TEST_F(SettingLayerTest, ABoxShowsItsBackgroundExactlyWhileUnselected) {
    struct Case {
        bool sound, others, lock;
    };
    // The second case is the exact opposite of the first, so each box is seen once selected and
    // once not. The state comes from the stored settings when the page opens, without a tap.
    for (const Case& c : {Case{true, false, true}, Case{false, true, false}}) {
        setSwitches(c.sound, c.others, c.lock);
        SettingLayer* page = openPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getSoundCheckBox()->isSelected(), c.sound);
        EXPECT_EQ(page->getOtherPlayerCheckBox()->isSelected(), c.others);
        EXPECT_EQ(page->getLockCheckBox()->isSelected(), c.lock);
        EXPECT_EQ(page->getSoundCheckBox()->getRendererBackground()->isVisible(), !c.sound);
        EXPECT_EQ(page->getOtherPlayerCheckBox()->getRendererBackground()->isVisible(), !c.others);
        EXPECT_EQ(page->getLockCheckBox()->getRendererBackground()->isVisible(), !c.lock);
        page->removeUI();
    }
}

TEST_F(SettingLayerTest, TheAccountViewFollowsTheLoginKind) {
    // One row for each login kind and picture state, with what the page has to show. The details
    // from account() are the same in each row apart from the silhouette flag, so the differences
    // come from the kind and that flag.
    struct Case {
        User::ThirdLoginType type;
        bool silhouette;
        bool loginText, head, googleplay, facebook;
        const char* googleplayCaption;
        const char* facebookCaption;
        const char* name;
        const char* requested;  // the picture asked for, or null when only the placeholder shows
    };
    // The rows below keep pointers into this string, so it must stay alive and unchanged for as
    // long as they are used.
    const std::string url = account(false).pictureUrl;
    // A Facebook or Google Play account shows the full name, keeps only its own button and skips
    // the picture request for a silhouette. WeChat and the platform view show the first name, hide
    // both buttons, and WeChat asks for the picture even with the silhouette flag set. Guest and
    // none show no name at all, although one is stored.
    const Case cases[] = {
        {User::THIRD_LOGIN_GUEST, false, true, false, true, true, "CONNECT", "CONNECT", "", nullptr},
        {User::THIRD_LOGIN_NONE, false, true, false, true, true, "CONNECT", "CONNECT", "", nullptr},
        {User::THIRD_LOGIN_FACEBOOK, false, false, true, false, true, "CONNECT", "SIGN OUT", "Ann Lee",
         url.c_str()},
        {User::THIRD_LOGIN_FACEBOOK, true, false, true, false, true, "CONNECT", "SIGN OUT", "Ann Lee",
         nullptr},
        {User::THIRD_LOGIN_GOOGLE_PLAY, false, false, true, true, false, "SIGN OUT", "CONNECT", "Ann Lee",
         url.c_str()},
        {User::THIRD_LOGIN_GOOGLE_PLAY, true, false, true, true, false, "SIGN OUT", "CONNECT", "Ann Lee",
         nullptr},
        {User::THIRD_LOGIN_WECHAT, true, false, true, false, false, "CONNECT", "CONNECT", "Ann", url.c_str()},
        {User::THIRD_LOGIN_PLATFORM_VIEW, false, false, true, false, false, "CONNECT", "CONNECT", "Ann",
         url.c_str()},
    };
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.type) + (c.silhouette ? " silhouette" : "");
        signIn(c.type, c.silhouette);
        SettingLayer* page = openPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getLoginText()->isVisible(), c.loginText) << label;
        EXPECT_FALSE(page->getLoginFacebookText()->isVisible()) << label;
        EXPECT_EQ(page->getHeadImage()->isVisible(), c.head) << label;
        EXPECT_EQ(page->getGoogleplayButton()->isVisible(), c.googleplay) << label;
        EXPECT_EQ(page->getFacebookButton()->isVisible(), c.facebook) << label;
        EXPECT_FALSE(page->getWeChatButton()->isVisible()) << label;
        EXPECT_EQ(page->getGoogleplayCaption()->getString(), c.googleplayCaption) << label;
        EXPECT_EQ(page->getFacebookCaption()->getString(), c.facebookCaption) << label;
        EXPECT_EQ(page->getNameText()->getString(), c.name) << label;
        EXPECT_EQ(page->getNameText()->getFontName(), "Helvetica-Bold") << label;
        WebImageView* head = page->getHeadImage();
        if (c.head) {
            // The placeholder is on display even when a picture was requested, because no frame
            // has delivered the real one yet.
            EXPECT_EQ(head->getRenderFile().file, SettingLayer::kHeadPlaceholder) << label;
        }
        // Waiting must match the row in both directions: a silhouette must not leave a request
        // open, and a real picture must have started one.
        EXPECT_EQ(head->isWaitingForImage(), c.requested != nullptr) << label;
        if (c.requested) {
            EXPECT_EQ(head->getUrl(), c.requested) << label;
        }
        page->removeUI();
    }
}

TEST_F(SettingLayerTest, EveryLoginAndLogoutEventRefreshesTheOpenPage) {
    // Finished logins and finished logouts are treated alike: the handler reads the current user
    // again, whatever the event says.
    const char* events[] = {
        NOTIFICATION_FACEBOOK_LOGIN_FINISH,  NOTIFICATION_GOOGLE_LOGIN_FINISH,
        NOTIFICATION_WECHAT_LOGIN_FINISH,    NOTIFICATION_THIRD_LOGIN_FINISH,
        NOTIFICATION_FACEBOOK_LOGOUT_FINISH, NOTIFICATION_GOOGLE_LOGOUT_FINISH,
        NOTIFICATION_THIRD_LOGOUT_FINISH,
    };
    for (const char* event : events) {
        // A fresh page per event, opened while signed in, gives each event a visible change to
        // make: the picture must go and the login text must appear.
        signIn(User::THIRD_LOGIN_PLATFORM_VIEW);
        SettingLayer* page = openPage();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->getHeadImage()->isVisible());
        User::getInstance()->setThirdLoginType(User::THIRD_LOGIN_GUEST);  // unseen until an event
        ASSERT_TRUE(page->getHeadImage()->isVisible());
        int cancelled = 1;  // a login the player cancelled changes nothing more
        // The data is a pointer to a local int, which is valid because the listeners run inside
        // this call. The checks below therefore need no step.
        director()->getEventDispatcher()->dispatchCustomEvent(event, &cancelled);
        EXPECT_FALSE(page->getHeadImage()->isVisible()) << event;
        EXPECT_TRUE(page->getLoginText()->isVisible()) << event;
        EXPECT_TRUE(openDialogs().empty()) << event;
        page->removeUI();
    }
}

// Taps the button twice on the same page. The first dialog is cancelled and must leave the login
// as it was; the second is confirmed and must sign out, which also shows that cancelling does not
// block another try.
TEST_F(SettingLayerTest, SignedInAccountButtonsAskFirstAndSignOutOnlyOnSignOut) {
    struct Case {
        User::ThirdLoginType type;
        pf::ui::Button* (SettingLayer::*button)() const;
        const char* logoutEvent;
    };
    const Case cases[] = {
        {User::THIRD_LOGIN_FACEBOOK, &SettingLayer::getFacebookButton, NOTIFICATION_FACEBOOK_LOGOUT_FINISH},
        {User::THIRD_LOGIN_GOOGLE_PLAY, &SettingLayer::getGoogleplayButton,
         NOTIFICATION_GOOGLE_LOGOUT_FINISH},
    };
    for (const Case& c : cases) {
        signIn(c.type);
        // The recorder listens for this kind's logout event alone and is created anew for each
        // case, so its count starts at zero.
        EventRecorder logouts({c.logoutEvent});
        SettingLayer* page = openPage();
        ASSERT_NE(page, nullptr);
        const int soundsBefore = buttonSounds();
        tapOn((page->*c.button)());
        EXPECT_EQ(buttonSounds(), soundsBefore + 1) << c.logoutEvent;
        ASSERT_EQ(openDialogs().size(), 1u) << c.logoutEvent;
        CommonDialogLayer* dialog = openDialogs()[0];
        EXPECT_EQ(dialog->getMessageText()->getString(), kSignOutMessage);
        EXPECT_EQ(dialog->getTitleText()->getString(), "SIGN OUT?");
        EXPECT_EQ(dialog->getConfirmButton()->getTitleText(), "SIGN OUT");
        EXPECT_EQ(dialog->getCancelButton()->getTitleText(), "CANCEL");
        // The dialog has an opening animation as well, and its buttons can be tapped reliably only
        // once that has finished.
        step(kPopInSteps);
        tapOn(dialog->getCancelButton());
        EXPECT_TRUE(openDialogs().empty()) << c.logoutEvent;
        EXPECT_TRUE(logouts.events().empty()) << c.logoutEvent;
        EXPECT_EQ(User::getInstance()->getThirdLoginType(), c.type);

        tapOn((page->*c.button)());
        ASSERT_EQ(openDialogs().size(), 1u) << c.logoutEvent;
        step(kPopInSteps);
        tapOn(openDialogs()[0]->getConfirmButton());
        // Exactly one event: a sign-out reported twice would fail as well.
        EXPECT_EQ(logouts.count(c.logoutEvent), 1) << c.logoutEvent;
        EXPECT_EQ(User::getInstance()->getThirdLoginType(), User::THIRD_LOGIN_GUEST);
        // Uses shown() and not isVisible(), since the name may be hidden by way of a parent while
        // its own flag stays set.
        EXPECT_FALSE(shown(page->getNameText())) << "the signed-out name goes with the picture";
        EXPECT_TRUE(page->getLoginText()->isVisible());
        // Both captions are checked, because the button that was signed in has to change back
        // while the other one keeps its text.
        EXPECT_EQ(page->getFacebookCaption()->getString(), "CONNECT");
        EXPECT_EQ(page->getGoogleplayCaption()->getString(), "CONNECT");
        page->removeUI();
    }
}

// With nobody signed in there is nothing to confirm, so the tap goes straight to the login: the
// login kind is set and the waiting indicator is up before any answer comes.
TEST_F(SettingLayerTest, AGuestsAccountButtonStartsThatLoginAtOnce) {
    struct Case {
        pf::ui::Button* (SettingLayer::*button)() const;
        User::ThirdLoginType type;
    };
    const Case cases[] = {
        {&SettingLayer::getFacebookButton, User::THIRD_LOGIN_FACEBOOK},
        {&SettingLayer::getGoogleplayButton, User::THIRD_LOGIN_GOOGLE_PLAY},
    };
    for (const Case& c : cases) {
        signIn(User::THIRD_LOGIN_GUEST);
        SettingLayer* page = openPage();
        ASSERT_NE(page, nullptr);
        tapOn((page->*c.button)());
        EXPECT_TRUE(openDialogs().empty()) << c.type;
        EXPECT_EQ(User::getInstance()->getThirdLoginType(), c.type);
        EXPECT_TRUE(indicatorShowing()) << c.type;
        EXPECT_FALSE(LoginManager::getInstance()->hasLoginCallback()) << "an empty callback is kept as none";
        // The login just started never finishes here. Both singletons are reset so that the next
        // case does not begin with a login under way and the indicator still showing.
        LoginManager::getInstance()->resetForTests();
        ActivityIndicator::getInstance()->resetForTests();
        page->removeUI();
    }
}

TEST_F(SettingLayerTest, TheWeChatButtonIsHiddenAndStartsItsLoginWithoutASound) {
    SettingLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->getWeChatButton(), nullptr);
    EXPECT_FALSE(page->getWeChatButton()->isVisible());
    const int soundsBefore = buttonSounds();
    // The handler is called directly because a hidden button cannot be tapped.
    page->weChatButtonButtonPressed(page->getWeChatButton());
    EXPECT_EQ(buttonSounds(), soundsBefore);
    EXPECT_EQ(User::getInstance()->getThirdLoginType(), User::THIRD_LOGIN_WECHAT);
    EXPECT_TRUE(indicatorShowing());
}

// Builds the page by hand, since the node has to be removed between loading the layout and
// initialising the page, a point that openPage() does not offer.
TEST_F(SettingLayerTest, ALayoutWithoutTheWeChatButtonBuildsThePageSilently) {
    auto* page =
        dynamic_cast<SettingLayer*>(pf::LayoutLoader::createNode(SettingLayer::kLayout, csbNodeLoadCallback));
    ASSERT_NE(page, nullptr);
    pf::findDescendantByTag(page, 140)->removeFromParent();
    // Cleared after loading and removal, so the check below covers the messages of the
    // initialisation and of showing the page.
    pf::LogRecorder::clear();
    page->setAnchorAndPositionCenterForceLayout();
    page->initAfterCreateNode();
    page->showUI(true);
    EXPECT_EQ(page->getWeChatButton(), nullptr);
    EXPECT_FALSE(pf::LogRecorder::contains("SettingLayer: no widget"));
    // Runs the refresh for a kind with a button of its own, for WeChat and for a guest, each with
    // the WeChat button absent. The picture check shows that the refresh got through its work and
    // did not stop at the missing button.
    for (User::ThirdLoginType type :
         {User::THIRD_LOGIN_FACEBOOK, User::THIRD_LOGIN_WECHAT, User::THIRD_LOGIN_GUEST}) {
        signIn(type);
        page->refreshFacebook();
        EXPECT_EQ(page->getHeadImage()->isVisible(), type != User::THIRD_LOGIN_GUEST) << type;
    }
}

TEST_F(SettingLayerTest, AboutAndInviteButtonsFollowTheServerSwitches) {
    struct Case {
        const char* globals;
        bool about, invite;
    };
    // A missing key leaves the buttons visible and 0 hides them, while other numbers such as 1 and
    // 2 show them. The last row sends "0" as a string and must count as the number 0.
    const Case cases[] = {
        {"{}", true, true},
        {R"({"aboutControl": 0})", false, true},
        {R"({"InviteControl": 0})", true, false},
        {R"({"aboutControl": 1, "InviteControl": 2})", true, true},
        {R"({"aboutControl": "0", "InviteControl": "0"})", false, false},
    };
    for (const Case& c : cases) {
        // The switches must be set before the page opens, because the page is checked as it was
        // built.
        setGlobals(c.globals);
        SettingLayer* page = openPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getAboutButton()->isVisible(), c.about) << c.globals;
        EXPECT_EQ(page->getEmailButton()->isVisible(), c.invite) << c.globals;
        EXPECT_EQ(page->getTextButton()->isVisible(), c.invite) << c.globals;
        EXPECT_EQ(page->getInviteText()->isVisible(), c.invite) << c.globals;
        page->removeUI();
    }
}

TEST_F(SettingLayerTest, InvitationsTheDeviceCannotSendAreGreyAndTakeNoTouches) {
    // Without a Java part the device can send neither mail nor messages.
    SettingLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    // Grey alone would be just a look, so the touch flag is checked too, and a tap at the button's
    // place must leave the count of button sounds unchanged.
    for (pf::ui::Button* button : {page->getEmailButton(), page->getTextButton()}) {
        EXPECT_EQ(fragmentOf(button->getRendererNormal()), "shader/Gray.fsh") << button->getName();
        EXPECT_FALSE(button->isTouchEnabled()) << button->getName();
        const int soundsBefore = buttonSounds();
        tapOn(button);
        EXPECT_EQ(buttonSounds(), soundsBefore) << button->getName();
    }
}

TEST_F(SettingLayerTest, TextsAreLocalisedAndTheVersionIsFormatted) {
    SettingLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getVersionText()->getString(),
              Language::sharedLanguage()->formatByKey("VERSION", PlatformSupport::getAppVersionName()));
    // The comparison above would also hold if the text had no place for the version, so this makes
    // sure that the version name really appears in it.
    EXPECT_NE(page->getVersionText()->getString().find(PlatformSupport::getAppVersionName()),
              std::string::npos);
    EXPECT_EQ(page->getInviteText()->getString(),
              Language::sharedLanguage()->getStringByKey("INVITE_FRIENDS"));
    EXPECT_FALSE(page->getReviewButton()->isVisible());
    for (pf::ui::Button* button : {page->getFacebookButton(), page->getGoogleplayButton()}) {
        EXPECT_FALSE(button->isScale9Enabled()) << button->getName();
        // With nine-slice scaling off, the button has to take the size of its image and not a size
        // stored in the layout.
        EXPECT_EQ(button->getContentSize(), pf::Size(240, 80)) << button->getName();  // its image's size
    }
}

TEST_F(SettingLayerTest, TheReviewButtonRatesOnlyWithTheRateUsSwitchOn) {
    for (bool on : {false, true}) {
        // The stored mark is removed before each round, so that an earlier rating cannot make
        // versionRated() true by itself.
        pf::UserDefault::getInstance()->deleteValueForKey(rate_us::versionKey());
        AppInfo info;
        info.showRateUsDialog = on;
        info.rateUsUrl = "market://details?id=app";
        User::getInstance()->setAppInfo(info);
        SettingLayer* page = openPage();
        ASSERT_NE(page, nullptr);
        const int soundsBefore = buttonSounds();
        // Called directly, since the button is hidden on the page. The sound is expected with the
        // switch on or off, but only with it on is the version marked as rated.
        page->reviewButtonButtonPressed(page->getReviewButton());
        EXPECT_EQ(buttonSounds(), soundsBefore + 1) << on;
        EXPECT_EQ(rate_us::versionRated(), on) << on;
        // The settings page stays the single entry on the stack, so rating opens no further page
        // over it.
        EXPECT_EQ(UIStackManager::getInstance()->getStack().size(), 1u) << on;
        page->removeUI();
    }
}

TEST_F(SettingLayerTest, TheAboutButtonOpensTheAboutPageOverTheSettings) {
    SettingLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    tapOn(page->getAboutButton());
    // The stack's last entry is the page on top. Two entries mean that the settings page was kept
    // underneath and not replaced.
    const auto& shown = UIStackManager::getInstance()->getStack();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(dynamic_cast<AboutLayer*>(shown.back()), nullptr);
}

}  // namespace
