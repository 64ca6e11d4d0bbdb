#pragma once
// The settings popup, root of "SettingLayer.csb": the app version, the player's three
// switches (sounds, locking the screen during auto-spin, the simulated other players), the
// social account with its Facebook and Google Play sign-in and sign-out buttons, the
// invitations by e-mail and text message, the about page and a rate-us button. The top
// bar's settings button and the in-game settings menu open it with open(). It sends no
// server request: every change goes through the player model and the platform facade.
//
// Timing: the switches act at once on the tap; the account view refreshes when a login or
// logout event arrives (the login manager, listening at a fixed priority, has already
// stored the login kind by then).
// Ownership: every member is a widget of the layout tree, which owns it; the event
// listeners are tied to the page and end with it. Main thread only.

#include <string>

#include "Game/Popup/PopupUILayer.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "Model/User.h"
#include "pf/ui/WidgetCallbackHandler.h"

namespace pf {
class Sprite;
namespace ui {
class Button;
class CheckBox;
class Text;
}  // namespace ui
}  // namespace pf

class WebImageView;

class SettingLayer : public PopupUILayer, public LayoutNodeProtocol, public pf::ui::WidgetCallbackHandler {
public:
    static constexpr const char* kLayout = "SettingLayer.csb";
    // The local picture shown while (or instead of) the account's picture.
    static constexpr const char* kHeadPlaceholder = "Friend/HeadImage.jpg";

    // A new popup, autoreleased; null on failure. Its reader calls it.
    static SettingLayer* create();
    // The popup-opening sequence over kLayout; null (logged) when it builds none.
    static SettingLayer* open();

    // The class name ("SettingLayer").
    std::string getDescription() const override;
    // Finds and binds the widgets, fills the texts, shows the switches and the account,
    // hides what the server's "aboutControl" and "InviteControl" turn off and greys the
    // invitations the device cannot send; listens to the seven login and logout events.
    void initAfterCreateNode() override;
    // Every lookup answers empty: handlers are bound in code.
    pf::ui::Widget::ClickCallback onLocateClickCallback(const std::string& name) override;

    // Button sound, then the mail composer with the invitation (empty recipient).
    void emailButtonButtonPressed(pf::Ref* sender);
    // Button sound, then the message composer with the invitation.
    void textButtonButtonPressed(pf::Ref* sender);
    // Button sound, then the about page.
    void aboutButtonButtonPressed(pf::Ref* sender);
    // Button sound; with the rate-us switch of the app record on, the store page for a
    // rating, and this version counts as rated.
    void reviewButtonButtonPressed(pf::Ref* sender);
    // Button sound; signed in (head picture shown): the sign-out dialog, whose "SIGN OUT"
    // signs out of Google Play; otherwise the Google Play login starts at once.
    void googleplayButtonButtonPressed(pf::Ref* sender);
    // As the Google Play button, for Facebook.
    void facebookButtonButtonPressed(pf::Ref* sender);
    // No sound: the WeChat login starts at once.
    void weChatButtonButtonPressed(pf::Ref* sender);

    // Each check box's background image hidden while the box is selected, shown otherwise.
    void refreshCheckBox();
    // Shows the account of the player model's login kind: head picture, name, which
    // buttons are shown and their captions.
    void refreshFacebook();

    // The bound widgets (null when missing from the layout).
    pf::ui::Button* getEmailButton() const { return emailButton_; }
    pf::ui::Button* getTextButton() const { return textButton_; }
    pf::ui::CheckBox* getLockCheckBox() const { return lockCheckBox_; }
    pf::ui::CheckBox* getSoundCheckBox() const { return soundCheckBox_; }
    pf::ui::CheckBox* getOtherPlayerCheckBox() const { return otherPlayerCheckBox_; }
    pf::ui::Button* getFacebookButton() const { return facebookButton_; }
    pf::ui::Button* getGoogleplayButton() const { return googleplayButton_; }
    WebImageView* getHeadImage() const { return headImage_; }
    pf::ui::Text* getNameText() const { return nameText_; }
    pf::ui::Button* getAboutButton() const { return aboutButton_; }
    pf::ui::Button* getReviewButton() const { return reviewButton_; }
    pf::ui::Text* getLoginText() const { return loginText_; }
    pf::ui::Text* getLoginFacebookText() const { return loginFacebookText_; }
    pf::ui::Text* getInviteText() const { return inviteText_; }
    pf::ui::Text* getVersionText() const { return versionText_; }
    pf::ui::Text* getGoogleplayCaption() const { return googleplayCaption_; }
    pf::ui::Text* getFacebookCaption() const { return facebookCaption_; }
    pf::ui::Button* getWeChatButton() const { return weChatButton_; }

private:
    void findTexts();
    void fillTexts();
    void bindCheckBoxes();
    void bindAccountButtons();
    void bindAccountWidgets();
    void greyWhatCannotBeSent();
    void showSettings();
    void listenToLogins();
    void showInvitations();
    // The sign-out dialog when signed in, otherwise the login of `type` at once.
    void signInOrOut(User::ThirdLoginType type, void (*signOut)());
    // The head picture in place of the login texts, the WeChat button hidden: what every
    // signed-in account shows.
    void showAccountHead();
    // The account shown for kinds 1 and 2 (`button` kept, `other` hidden).
    void showSignedIn(pf::ui::Button* button, pf::ui::Text* caption, pf::ui::Button* other);
    void showThirdAccount();
    void showGuest();
    // The invitation body: product title and download address.
    static std::string invitationBody();

    pf::ui::Button* emailButton_ = nullptr;
    pf::ui::Button* textButton_ = nullptr;
    pf::ui::CheckBox* lockCheckBox_ = nullptr;
    pf::ui::CheckBox* soundCheckBox_ = nullptr;
    pf::ui::CheckBox* otherPlayerCheckBox_ = nullptr;
    pf::ui::Button* facebookButton_ = nullptr;
    pf::ui::Button* googleplayButton_ = nullptr;
    WebImageView* headImage_ = nullptr;
    pf::Sprite* sprite_ = nullptr;  // the picture frame; looked up only
    pf::ui::Text* nameText_ = nullptr;
    pf::ui::Button* aboutButton_ = nullptr;
    pf::ui::Button* reviewButton_ = nullptr;
    pf::ui::Text* titleText_ = nullptr;
    pf::ui::Text* loginText_ = nullptr;
    pf::ui::Text* loginFacebookText_ = nullptr;
    pf::ui::Text* soundsText_ = nullptr;
    pf::ui::Text* lockText_ = nullptr;
    pf::ui::Text* otherPlayerText_ = nullptr;
    pf::ui::Text* inviteText_ = nullptr;
    pf::ui::Text* versionText_ = nullptr;
    pf::ui::Text* googleplayCaption_ = nullptr;
    pf::ui::Text* facebookCaption_ = nullptr;
    pf::ui::Button* weChatButton_ = nullptr;
};
