#pragma once
// The about popup, root of "AboutLayer.csb": the app version, the player's user id and the
// support address (the server's "EmailAddress"), with a button that writes a support
// e-mail. The settings page and the in-game settings menu open it with open().
//
// Ownership: every member is a widget of the layout tree, which owns it. Main thread only.

#include <string>

#include "Game/Popup/PopupUILayer.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/ui/WidgetCallbackHandler.h"

namespace pf::ui {
class Button;
class Text;
}  // namespace pf::ui

class AboutLayer : public PopupUILayer, public LayoutNodeProtocol, public pf::ui::WidgetCallbackHandler {
public:
    static constexpr const char* kLayout = "AboutLayer.csb";
    // The product title the support e-mail's subject and the settings page's invitations name.
    static constexpr const char* kProductTitle = "Fortulo";

    // A new popup, autoreleased; null on failure. Its reader calls it.
    static AboutLayer* create();
    // The popup-opening sequence over kLayout; null (logged) when it builds none.
    static AboutLayer* open();

    // The class name ("AboutLayer").
    std::string getDescription() const override;
    // Binds the e-mail button, fills the labels, the user id and the version, greys the
    // e-mail button (untouchable) when the device cannot send mail, then fills the address.
    void initAfterCreateNode() override;
    // Every lookup answers empty: handlers are bound in code.
    pf::ui::Widget::ClickCallback onLocateClickCallback(const std::string& name) override;

    // Button sound, then the mail composer: to the shown address, subject "Support for "
    // and the product title, body "My User Id: " and the player's id.
    void emailUsButtonPressed(pf::Ref* sender);

    // The bound widgets (null when missing from the layout).
    pf::ui::Button* getEmailButton() const { return emailButton_; }
    pf::ui::Text* getVersionText() const { return versionText_; }
    pf::ui::Text* getUserIdText() const { return userIdText_; }
    pf::ui::Text* getAddressText() const { return addressText_; }

private:
    void fillLabels();

    pf::ui::Button* emailButton_ = nullptr;
    pf::ui::Text* versionText_ = nullptr;
    pf::ui::Text* userIdText_ = nullptr;
    pf::ui::Text* addressText_ = nullptr;
    pf::ui::Text* titleText_ = nullptr;
    pf::ui::Text* makerText_ = nullptr;
    pf::ui::Text* helpText_ = nullptr;
    pf::ui::Text* userIdLabel_ = nullptr;
    pf::ui::Text* versionLabel_ = nullptr;
    pf::ui::Text* emailLabel_ = nullptr;
    pf::ui::Text* emailCaption_ = nullptr;
};
