/*
 * Fills the about popup once at set-up and opens the mail composer on a button press. Widgets are
 * found by tag in two steps, the button and the value texts first and the captions in fillLabels,
 * and then receive localised strings, user data or platform data. The address label is also the
 * source of the e-mail's recipient, so what the player sees is where the mail goes.
 */
#include "Game/Layer/AboutLayer.h"

#include <typeinfo>

#include "Bridge/PlatformSupport.h"
#include "Game/Popup/PopupOpener.h"
#include "Game/Widget/TaggedWidget.h"
#include "Manager/SoundManager.h"
#include "Model/User.h"
#include "Utils/Language.h"
#include "Utils/WidgetUtils.h"
#include "pf/ui/Button.h"
#include "pf/ui/Text.h"

namespace {

constexpr char kOwner[] = "AboutLayer";

template <class T>
T* findTagged(pf::Node* root, int tag) {
    return findTaggedWidget<T>(root, tag, kOwner);
}

}  // namespace

AboutLayer* AboutLayer::create() { return pf::createAutoreleased<AboutLayer>(); }

AboutLayer* AboutLayer::open() { return openPopup<AboutLayer>(kLayout, kOwner); }

std::string AboutLayer::getDescription() const { return parseClassName(typeid(*this).name()); }

pf::ui::Widget::ClickCallback AboutLayer::onLocateClickCallback(const std::string&) { return {}; }

void AboutLayer::initAfterCreateNode() {
    emailButton_ = findTagged<pf::ui::Button>(this, 1036);
    if (emailButton_)
        emailButton_->addClickEventListener([this](pf::Ref* sender) { emailUsButtonPressed(sender); });
    versionText_ = findTagged<pf::ui::Text>(this, 1045);
    userIdText_ = findTagged<pf::ui::Text>(this, 1047);
    addressText_ = findTagged<pf::ui::Text>(this, 1042);
    // Has to run before the e-mail texts are set below: it finds emailLabel_ and emailCaption_ as
    // well as the captions it fills itself.
    fillLabels();
    setText(userIdText_, User::getInstance()->getUserId());
    setText(emailLabel_, localised("EMAIL"));
    setText(emailCaption_, localised("SEND_EMAIL"));
    setText(versionText_, PlatformSupport::getAppVersionName());
    // Checked at set-up only; the button is not enabled again while this popup lives.
    if (emailButton_ && !PlatformSupport::canSendEmail()) setButtonDisable(emailButton_, true);
    setText(addressText_, User::getStringByGlobalValues("EmailAddress"));
}

void AboutLayer::fillLabels() {
    titleText_ = findTagged<pf::ui::Text>(this, 2170);
    makerText_ = findTagged<pf::ui::Text>(this, 1043);
    helpText_ = findTagged<pf::ui::Text>(this, 1039);
    userIdLabel_ = findTagged<pf::ui::Text>(this, 1046);
    versionLabel_ = findTagged<pf::ui::Text>(this, 1044);
    emailLabel_ = findTagged<pf::ui::Text>(this, 1037);
    emailCaption_ = findTagged<pf::ui::Text>(this, 338);
    setText(titleText_, localised("ABOUT_US"));
    setText(makerText_, localised("VENDRAKO"));
    setText(helpText_, localised("NEED_HELP"));
    setText(userIdLabel_, localised("USER_ID"));
    setText(versionLabel_, localised("VERSIONS"));
}

void AboutLayer::emailUsButtonPressed(pf::Ref*) {
    SoundManager::getInstance()->playButtonPressed(0);
    // With the address label missing the recipient is empty, and the composer is still asked to
    // open.
    const std::string recipient = addressText_ ? addressText_->getString() : std::string();
    PlatformSupport::email(recipient, std::string("Support for ") + kProductTitle,
                           "My User Id: " + User::getInstance()->getUserId());
}
