/*
 * Connects the widgets of the settings page to the player model, the login manager and the
 * platform calls. Set-up finds the widgets, binds their handlers and then draws the stored state,
 * so the drawing steps depend on the finding steps before them. A switch tap writes to the model
 * and redraws the check box backgrounds. Account buttons only start a login or logout; the view
 * changes when the resulting event makes refreshFacebook read the model again. The head picture's
 * visibility doubles as the signed-in mark that decides what an account button does.
 */
#include "Game/Layer/SettingLayer.h"

#include <functional>
#include <typeinfo>

#include "Bridge/PlatformSupport.h"
#include "Game/Layer/AboutLayer.h"
#include "Game/Popup/CommonDialogLayer.h"
#include "Game/Popup/PopupOpener.h"
#include "Game/Web/WebImageView.h"
#include "Game/Widget/TaggedWidget.h"
#include "Manager/LoginManager.h"
#include "Manager/SoundManager.h"
#include "Model/RateUsRecord.h"
#include "Model/User.h"
#include "Utils/Language.h"
#include "Utils/Notifications.h"
#include "Utils/WidgetUtils.h"
#include "pf/graphics/Sprite.h"
#include "pf/ui/Button.h"
#include "pf/ui/CheckBox.h"
#include "pf/ui/Text.h"

namespace {

constexpr char kOwner[] = "SettingLayer";
constexpr char kNameFont[] = "Helvetica-Bold";
// Takes one value, the product title.
constexpr char kEmailSubject[] = "你喜欢赌博游戏对吧? 来陪我一起玩%s吧";
// Takes two values in this order: product title, then download address. A translation or rewording
// must keep both placeholders in that order, as invitationBody passes them by position.
constexpr char kInvitationBody[] = "来陪我一起玩%s吧! 完全免费的! %s";
// Passed to localised() as it stands, so this English text, line break included, is also the
// lookup key; editing it here changes the key.
constexpr char kSignOutMessage[] = "You'll miss out on FREE gifts\nand playing with your friends!";

// The events after which the account view is shown again.
constexpr const char* kAccountEvents[] = {
    NOTIFICATION_FACEBOOK_LOGOUT_FINISH, NOTIFICATION_FACEBOOK_LOGIN_FINISH,
    NOTIFICATION_GOOGLE_LOGOUT_FINISH,   NOTIFICATION_GOOGLE_LOGIN_FINISH,
    NOTIFICATION_THIRD_LOGOUT_FINISH,    NOTIFICATION_THIRD_LOGIN_FINISH,
    NOTIFICATION_WECHAT_LOGIN_FINISH,
};

template <class T>
T* findTagged(pf::Node* root, int tag) {
    return findTaggedWidget<T>(root, tag, kOwner);
}

void playButtonSound() { SoundManager::getInstance()->playButtonPressed(0); }

// A button missing from the layout is skipped, which lets the callers bind without checking each
// lookup.
void bindClick(pf::ui::Button* button, std::function<void(pf::Ref*)> handler) {
    if (button) button->addClickEventListener(std::move(handler));
}

// No zoom on touch; a tap sets the switch through `setter`, then `after` runs.
void bindSwitch(pf::ui::CheckBox* box, void (User::*setter)(bool), std::function<void()> after) {
    if (!box) return;
    box->setZoomScale(0);
    // The setter and the follow-up are captured by value because they outlive this call. The
    // player model is fetched at the tap rather than held by the listener.
    box->addEventListener([setter, after](pf::Ref*, pf::ui::CheckBox::EventType type) {
        (User::getInstance()->*setter)(type == pf::ui::CheckBox::EventType::SELECTED);
        after();
    });
}

// Follows the box's own selected state rather than the model, so it has to run after that state
// has changed.
void showBackgroundWhileUnselected(pf::ui::CheckBox* box) {
    if (box) box->getRendererBackground()->setVisible(!box->isSelected());
}

// Title shadow, no nine-slice, the size of its image.
void lookOfAccountButton(pf::ui::Button* button) {
    if (!button) return;
    addButtonShadow_2755_2(button);
    button->setScale9Enabled(false);
    button->ignoreContentAdaptWithSize(true);
}

void startLogin(User::ThirdLoginType type) {
    LoginManager::getInstance()->startLogin(type, {}, true, nullptr);
}

}  // namespace

SettingLayer* SettingLayer::create() { return pf::createAutoreleased<SettingLayer>(); }

SettingLayer* SettingLayer::open() { return openPopup<SettingLayer>(kLayout, kOwner); }

std::string SettingLayer::getDescription() const { return parseClassName(typeid(*this).name()); }

pf::ui::Widget::ClickCallback SettingLayer::onLocateClickCallback(const std::string&) { return {}; }

// The order matters. Texts and buttons must be found before anything fills, hides or greys them,
// because a member that is still null is skipped without notice. showSettings draws the account as
// well, so it comes after both account binding steps.
void SettingLayer::initAfterCreateNode() {
    emailButton_ = findTagged<pf::ui::Button>(this, 1087);
    bindClick(emailButton_, [this](pf::Ref* sender) { emailButtonButtonPressed(sender); });
    textButton_ = findTagged<pf::ui::Button>(this, 1086);
    bindClick(textButton_, [this](pf::Ref* sender) { textButtonButtonPressed(sender); });
    // Looked up here because bindCheckBoxes finds only the other two boxes, yet binds all three.
    lockCheckBox_ = findTagged<pf::ui::CheckBox>(this, 1085);
    findTexts();
    fillTexts();
    bindCheckBoxes();
    bindAccountButtons();
    bindAccountWidgets();
    lookOfAccountButton(facebookButton_);
    lookOfAccountButton(googleplayButton_);
    // A global value of 0 hides the button; any other number shows it.
    showIf(aboutButton_, User::getIntByGlobalValues("aboutControl") != 0);
    greyWhatCannotBeSent();
    showSettings();
    listenToLogins();
    showInvitations();
}

void SettingLayer::findTexts() {
    titleText_ = findTagged<pf::ui::Text>(this, 95);
    loginText_ = findTagged<pf::ui::Text>(this, 1068);
    loginFacebookText_ = findTagged<pf::ui::Text>(this, 1069);
    soundsText_ = findTagged<pf::ui::Text>(this, 1080);
    lockText_ = findTagged<pf::ui::Text>(this, 1081);
    otherPlayerText_ = findTagged<pf::ui::Text>(this, 60);
    inviteText_ = findTagged<pf::ui::Text>(this, 1082);
    versionText_ = findTagged<pf::ui::Text>(this, 1681);
}

void SettingLayer::fillTexts() {
    // The "VERSION" text is a pattern that receives the app's version name, unlike the plain
    // lookups below.
    setText(versionText_,
            Language::sharedLanguage()->formatByKey("VERSION", PlatformSupport::getAppVersionName()));
    setText(titleText_, localised("SETTINGS"));
    setText(loginText_, localised("LOGIN"));
    setText(loginFacebookText_, localised("LOGIN_FACEBOOK"));
    setText(soundsText_, localised("SOUNDS"));
    setText(lockText_, localised("LOCK_AUTO_SPIN"));
    setText(otherPlayerText_, localised("OTHER_PLAYER"));
    setText(inviteText_, localised("INVITE_FRIENDS"));
}

void SettingLayer::bindCheckBoxes() {
    soundCheckBox_ = findTagged<pf::ui::CheckBox>(this, 1084);
    otherPlayerCheckBox_ = findTagged<pf::ui::CheckBox>(this, 61);
    const auto refresh = [this] { refreshCheckBox(); };
    bindSwitch(lockCheckBox_, &User::setIsLockScreenDuringAuto, refresh);
    bindSwitch(soundCheckBox_, &User::setIsPlaySound, refresh);
    bindSwitch(otherPlayerCheckBox_, &User::setIsOtherPlayer, refresh);
}

void SettingLayer::bindAccountButtons() {
    // Looked up directly instead of through findTagged, since a layout without this button is an
    // accepted case.
    weChatButton_ = dynamic_cast<pf::ui::Button*>(pf::findDescendantByTag(this, 140));  // may be absent
    if (weChatButton_) {
        bindClick(weChatButton_, [this](pf::Ref* sender) { weChatButtonButtonPressed(sender); });
        weChatButton_->setVisible(false);
    }
    googleplayButton_ = findTagged<pf::ui::Button>(this, 23);
    bindClick(googleplayButton_, [this](pf::Ref* sender) { googleplayButtonButtonPressed(sender); });
    facebookButton_ = findTagged<pf::ui::Button>(this, 1079);
    bindClick(facebookButton_, [this](pf::Ref* sender) { facebookButtonButtonPressed(sender); });
}

void SettingLayer::bindAccountWidgets() {
    headImage_ = findTagged<WebImageView>(this, 1139);
    nameText_ = findTagged<pf::ui::Text>(this, 1140);
    if (nameText_) nameText_->setFontName(kNameFont);
    sprite_ = findTagged<pf::Sprite>(this, 21);
    aboutButton_ = findNamedWidget<pf::ui::Button>(this, "_aboutButton", kOwner);
    bindClick(aboutButton_, [this](pf::Ref* sender) { aboutButtonButtonPressed(sender); });
    reviewButton_ = findTagged<pf::ui::Button>(this, 1683);
    bindClick(reviewButton_, [this](pf::Ref* sender) { reviewButtonButtonPressed(sender); });
    showIf(reviewButton_, false);
    googleplayCaption_ = findTagged<pf::ui::Text>(this, 88);
    facebookCaption_ = findTagged<pf::ui::Text>(this, 89);
}

// Greying answers whether the device can send, while showInvitations decides separately whether
// the server wants the buttons seen. A button can therefore be visible and disabled at once.
void SettingLayer::greyWhatCannotBeSent() {
    if (!PlatformSupport::canSendEmail()) setButtonDisable(emailButton_, true);
    if (!PlatformSupport::canSendMessage()) setButtonDisable(textButton_, true);
}

// Copies the stored values into the boxes, then refreshes the backgrounds explicitly so that they
// match before the first tap.
void SettingLayer::showSettings() {
    const User* user = User::getInstance();
    if (soundCheckBox_) soundCheckBox_->setSelected(user->getIsPlaySound());
    if (otherPlayerCheckBox_) otherPlayerCheckBox_->setSelected(user->getIsOtherPlayer());
    if (lockCheckBox_) lockCheckBox_->setSelected(user->getIsLockScreenDuringAuto());
    refreshCheckBox();
    refreshFacebook();
}

void SettingLayer::listenToLogins() {
    // All the events share one handler because refreshFacebook takes the login kind from the
    // model, not from the event. A new login kind needs its events in this list, or the open page
    // keeps showing the old account.
    for (const char* event : kAccountEvents)
        addNodeEventListener(this, event, [this](pf::EventCustom*) { refreshFacebook(); });
}

void SettingLayer::showInvitations() {
    // One global value governs both buttons and their heading, so they appear or vanish together.
    const bool shown = User::getIntByGlobalValues("InviteControl") != 0;
    showIf(emailButton_, shown);
    showIf(textButton_, shown);
    showIf(inviteText_, shown);
}

void SettingLayer::refreshCheckBox() {
    showBackgroundWhileUnselected(lockCheckBox_);
    showBackgroundWhileUnselected(soundCheckBox_);
    showBackgroundWhileUnselected(otherPlayerCheckBox_);
}

void SettingLayer::refreshFacebook() {
    // Each branch sets the visibility of the buttons and head picture outright, because the page
    // may come from any earlier account state.
    switch (User::getInstance()->getThirdLoginType()) {
        case User::THIRD_LOGIN_FACEBOOK:
            showSignedIn(facebookButton_, facebookCaption_, googleplayButton_);
            return;
        case User::THIRD_LOGIN_GOOGLE_PLAY:
            // The same view with the roles swapped: here the Google Play button stays and the
            // Facebook button is hidden.
            showSignedIn(googleplayButton_, googleplayCaption_, facebookButton_);
            return;
        case User::THIRD_LOGIN_WECHAT:
        case User::THIRD_LOGIN_PLATFORM_VIEW:
            showThirdAccount();
            return;
        default:
            // Every kind not listed above is drawn as a guest.
            showGuest();
    }
}

void SettingLayer::showAccountHead() {
    showIf(loginText_, false);
    showIf(loginFacebookText_, false);
    // This also switches the account buttons from login to sign-out, because signInOrOut tests
    // this visibility.
    showIf(headImage_, true);
    showIf(weChatButton_, false);
}

void SettingLayer::showSignedIn(pf::ui::Button* button, pf::ui::Text* caption, pf::ui::Button* other) {
    // A local copy of the account, read once so that name and picture come from the same record.
    const ThirdUserInfo account = User::getInstance()->getThirdUserInfo();
    showAccountHead();
    showIf(button, true);
    showIf(other, false);
    setText(caption, localised("SIGN OUT"));
    // First name "Ann" and last name "Lee" show as "Ann Lee".
    setText(nameText_, account.firstName + " " + account.lastName);
    // The return comes after the texts and buttons are set, so a layout without the head picture
    // still shows the name and caption.
    if (!headImage_) return;
    // For a silhouette account the picture address and id are held back and only the placeholder
    // is named.
    if (account.isSilhouette)
        headImage_->loadWebImageWithUrl("", "", kHeadPlaceholder);
    else
        headImage_->loadWebImageWithUrl(account.pictureUrl, account.id, kHeadPlaceholder);
}

// Both sign-in buttons are hidden along with the WeChat one, so this view offers no sign-out. The
// name is the first name alone, unlike in showSignedIn.
void SettingLayer::showThirdAccount() {
    const ThirdUserInfo account = User::getInstance()->getThirdUserInfo();
    showAccountHead();
    showIf(googleplayButton_, false);
    showIf(facebookButton_, false);
    setText(nameText_, account.firstName);
    if (headImage_) headImage_->loadWebImageWithUrl(account.pictureUrl, account.id, kHeadPlaceholder);
}

void SettingLayer::showGuest() {
    showIf(loginText_, true);
    showIf(loginFacebookText_, false);
    // Hiding the head picture is what makes the next press of an account button start a login
    // instead of the sign-out dialog.
    showIf(headImage_, false);
    // Both buttons return here because showSignedIn had hidden one of them and showThirdAccount
    // both.
    showIf(googleplayButton_, true);
    showIf(facebookButton_, true);
    // Replaces the "SIGN OUT" caption that a signed-in view may have left on either button.
    setText(googleplayCaption_, localised("CONNECT"));
    setText(facebookCaption_, localised("CONNECT"));
}

std::string SettingLayer::invitationBody() {
    // The arguments follow the placeholders of kInvitationBody: title first, address second. The
    // e-mail and the text message share this body.
    return Language::format(kInvitationBody, AboutLayer::kProductTitle,
                            User::getInstance()->getAppInfo().downloadUrl);
}

void SettingLayer::emailButtonButtonPressed(pf::Ref*) {
    playButtonSound();
    PlatformSupport::email("", Language::format(kEmailSubject, AboutLayer::kProductTitle), invitationBody());
}

void SettingLayer::textButtonButtonPressed(pf::Ref*) {
    playButtonSound();
    PlatformSupport::message(invitationBody());
}

void SettingLayer::aboutButtonButtonPressed(pf::Ref*) {
    playButtonSound();
    AboutLayer::open();
}

void SettingLayer::reviewButtonButtonPressed(pf::Ref*) {
    playButtonSound();
    // With the switch off, the press does nothing beyond the sound.
    if (User::getInstance()->getAppInfo().showRateUsDialog) rate_us::openStoreAndMarkRated();
}

void SettingLayer::googleplayButtonButtonPressed(pf::Ref*) {
    playButtonSound();
    // The login kind and the logout function must belong to the same service, as signInOrOut uses
    // one or the other depending on the account view.
    signInOrOut(User::THIRD_LOGIN_GOOGLE_PLAY, &PlatformSupport::logoutGooglePlay);
}

void SettingLayer::facebookButtonButtonPressed(pf::Ref*) {
    playButtonSound();
    signInOrOut(User::THIRD_LOGIN_FACEBOOK, &PlatformSupport::logoutFacebook);
}

void SettingLayer::weChatButtonButtonPressed(pf::Ref*) { startLogin(User::THIRD_LOGIN_WECHAT); }

void SettingLayer::signInOrOut(User::ThirdLoginType type, void (*signOut)()) {
    // Signed in is judged by what the page shows, not by the model. A missing head picture counts
    // as signed out and leads to a login.
    if (!headImage_ || !headImage_->isVisible()) {
        startLogin(type);
        return;
    }
    CommonDialogLayer* dialog = ShowDialog();
    // Without a dialog there is nobody to confirm, so the account stays signed in.
    if (!dialog) return;
    dialog->setDialogInfo(
        localised(kSignOutMessage), localised("SIGN OUT?"),
        [signOut](pf::ui::Button*, CommonDialogLayer::DialogButton) { signOut(); }, {}, localised("SIGN OUT"),
        localised("CANCEL"));
}
