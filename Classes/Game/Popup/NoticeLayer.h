#pragma once
// The dialog that shows the server's notice of the login reply, root of "NoticeLayer.csb":
// the heading (the localised "INFORM", tag 558), the notice title (tag 254) and message
// (tag 255) of the player model's AppInfo record, and one button, "CloseButton", that
// closes it. The lobby's entry checks open it like every popup.
//
// Ownership: the running scene owns it while shown; the text members point into its own
// layout tree. Main thread only.

#include <string>

#include "Game/Popup/PopupUILayer.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/ui/WidgetCallbackHandler.h"

namespace pf::ui {
class Text;
}

class NoticeLayer : public PopupUILayer, public LayoutNodeProtocol, public pf::ui::WidgetCallbackHandler {
public:
    // A new popup, autoreleased; null on failure. Its reader calls it.
    static NoticeLayer* create();
    // "NoticeLayer".
    std::string getDescription() const override;

    // Finds the three texts (a missing one is logged and left out), binds "CloseButton"
    // to confirmButtonButtonPressed and fills the texts: heading "INFORM", then the
    // notice title and message read afresh from the player model (empty ones stay empty).
    void initAfterCreateNode() override;
    // The layout binds no handler by name: an empty callback for every name.
    pf::ui::Widget::ClickCallback onLocateClickCallback(const std::string& name) override;

    // The popup base's close: the button sound, then removeUI.
    void confirmButtonButtonPressed(pf::Ref* sender);

    // The bound texts (null when missing from the layout).
    pf::ui::Text* getTitleText() const { return titleText_; }
    pf::ui::Text* getMessageText() const { return messageText_; }
    pf::ui::Text* getHeadingText() const { return headingText_; }

private:
    pf::ui::Text* titleText_ = nullptr;
    pf::ui::Text* messageText_ = nullptr;
    pf::ui::Text* headingText_ = nullptr;
};
