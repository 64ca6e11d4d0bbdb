#pragma once
// The small confirm box, built from "CommonDialogLittleLayer.csb" by its callers like any
// popup (csbNodeLoadCallback, setAnchorAndPositionCenterForceLayout, initAfterCreateNode,
// showUI(true)), then set up with setDialogInfo. A message (the Text with tag 544), an
// "ok" button (runs the ok callback, then closes) and a "cancel" button (closes).
// A widget missing from the layout is logged and every operation that needs it is
// skipped. Main thread only.

#include <functional>
#include <string>

#include "Game/Popup/PopupUILayer.h"
#include "Game/Widget/LayoutNodeProtocol.h"

namespace pf::ui {
class Button;
class Text;
}  // namespace pf::ui

class CommonDialogLittleLayer : public PopupUILayer, public LayoutNodeProtocol {
public:
    // The button mode of setDialogInfo: ONLY_OK shows the ok button alone, centred in its
    // parent; NO_BUTTON shows none (the caller closes the box with removeDialog); any
    // other value (callers use BOTH_BUTTONS) leaves both.
    enum DialogButton { BOTH_BUTTONS = 0, ONLY_OK = 1, NO_BUTTON = 2 };
    // Called with the pressed ok button, before the box closes.
    using OkCallback = std::function<void(pf::ui::Button*)>;

    // The tag of the message text in the layout.
    static constexpr int kMessageTag = 544;

    // A new box (popup initialisation), autoreleased; null on failure.
    static CommonDialogLittleLayer* create();

    // Finds the message text, "ok" and "cancel", and binds both buttons' clicks.
    void initAfterCreateNode() override;

    // Sets the message, applies the button mode, stores the ok callback (replacing the
    // previous one) and sets both button titles, at once.
    void setDialogInfo(std::string message, int mode, std::string okTitle, OkCallback okCallback,
                       std::string cancelTitle);
    // Replaces the message text.
    void setMsgInfo(std::string message);
    // Closes the box (removeUI); a box already closed is left alone.
    void removeDialog();

    // The bound widgets (null when missing from the layout).
    pf::ui::Text* getMessageText() const { return message_; }
    pf::ui::Button* getOkButton() const { return okButton_; }
    pf::ui::Button* getCancelButton() const { return cancelButton_; }

private:
    // Ok: button sound, the ok callback (when set) with the button, then close.
    void okPressed(pf::Ref* sender);
    // Cancel: button sound, then close (no callback).
    void cancelPressed();

    pf::ui::Text* message_ = nullptr;
    pf::ui::Button* okButton_ = nullptr;
    pf::ui::Button* cancelButton_ = nullptr;
    OkCallback okCallback_;
};
