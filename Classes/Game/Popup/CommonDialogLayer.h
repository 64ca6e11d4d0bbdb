#pragma once
// The game's general message box, built from "CommonDialog.csb": a message, an optional
// title, a confirm button and an optional cancel button. Opened with ShowDialog(), then
// given its texts with one of the setDialogInfo forms. Every button press closes the
// dialog after its callback has run. Main thread only.
//
// Layout widgets (found by name anywhere in the tree): "_message" (Text), "_title"
// (Text, may be absent), "_confirmButton" and "_cancelButton" (Buttons), "_bg"
// (ImageView). A widget missing from the layout is logged ("_title" silently) and every
// operation that needs it is skipped. The cancel button shows nothing of its own in the
// one-button form (no textures, no title); the two-button form re-skins it like the
// confirm button.

#include <functional>
#include <string>

#include "Game/Popup/PopupUILayer.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/ui/WidgetCallbackHandler.h"

namespace pf {
class Node;
namespace ui {
class Button;
class ImageView;
class Text;
}  // namespace ui
}  // namespace pf

class CommonDialogLayer : public PopupUILayer,
                          public LayoutNodeProtocol,
                          public pf::ui::WidgetCallbackHandler {
public:
    // Which button fired.
    enum DialogButton { CONFIRM_BUTTON = 0, CANCEL_BUTTON = 1 };
    // Called with the pressed button and which one it was, before the dialog closes.
    using DialogCallback = std::function<void(pf::ui::Button*, DialogButton)>;

    // Half the gap between the two buttons of the two-button form.
    static constexpr float kHalfButtonGap = 20;

    // A new dialog (popup initialisation), autoreleased; null on failure. The layout
    // loader's reader calls it.
    static CommonDialogLayer* create();

    // Finds the widgets, binds the confirm and cancel clicks, gives both titles the
    // standard shadow, turns the cancel button to nine-slice with a size of its own, and
    // empties the message and the title.
    void initAfterCreateNode() override;
    // Hides the cancel button now (the dialog has no close button of its own).
    void hideCloseButton() override;
    // The layout binds no callbacks by name: empty for every name.
    pf::ui::Widget::ClickCallback onLocateClickCallback(const std::string& name) override;

    // setDialogInfo(message, title, {}, {}, localised "OK", "").
    CommonDialogLayer* setDialogInfo(std::string message, std::string title);
    // setDialogInfo(message, title, callback, {}, localised "OK", "").
    CommonDialogLayer* setDialogInfo(std::string message, std::string title, DialogCallback callback);
    // setDialogInfo(message, title, confirm, cancel, localised "OK", "").
    CommonDialogLayer* setDialogInfo(std::string message, std::string title, DialogCallback confirm,
                                     DialogCallback cancel);
    // Sets the texts now (the title in ASCII upper case) and replaces both callbacks. An
    // empty cancel title gives the one-button form (setButtonTitle(confirmTitle)); any
    // other the two-button form (setButtonTitle(confirmTitle, cancelTitle)). Returns this.
    CommonDialogLayer* setDialogInfo(std::string message, std::string title, DialogCallback confirm,
                                     DialogCallback cancel, std::string confirmTitle,
                                     std::string cancelTitle);

    // One-button form: the confirm button takes `title` and is shown, or is hidden when
    // `title` is empty. The cancel button is not touched.
    void setButtonTitle(std::string title);
    // Two-button form: both buttons take their titles; the cancel button takes the
    // confirm button's three textures and size; the two stand symmetrically about the
    // confirm button's place in the layout, kHalfButtonGap each side of it (x0 ± (w/2 +
    // 20) at the confirm button's y, w the confirm button's width).
    void setButtonTitle(std::string confirmTitle, std::string cancelTitle);
    // The title font of the cancel button (CANCEL_BUTTON) or of the confirm button.
    void setButtonFont(DialogButton button, std::string fontName);
    // Adds `node` to the background image (which then owns it).
    void addChildToBG(pf::Node* node);
    // Closes the dialog (removeUI); a dialog already closed is left alone.
    void removeDialog();

    // The bound widgets (null when missing from the layout).
    pf::ui::Text* getMessageText() const { return message_; }
    pf::ui::Text* getTitleText() const { return title_; }
    pf::ui::Button* getConfirmButton() const { return confirmButton_; }
    pf::ui::Button* getCancelButton() const { return cancelButton_; }
    pf::ui::ImageView* getBackground() const { return bg_; }

private:
    void confirmPressed(pf::Ref* sender);
    void cancelPressed(pf::Ref* sender);
    // Plays the common button sound, runs `callback` (when set), then closes the dialog.
    void runAndClose(const DialogCallback& callback, pf::Ref* sender, DialogButton which);

    pf::ui::Text* message_ = nullptr;
    pf::ui::Text* title_ = nullptr;
    pf::ui::Button* confirmButton_ = nullptr;
    DialogCallback confirmCallback_;
    pf::ui::Button* cancelButton_ = nullptr;
    DialogCallback cancelCallback_;
    pf::ui::ImageView* bg_ = nullptr;
    float confirmHomeX_ = 0;  // the confirm button's x in the layout
};

// Opens the message dialog: builds "CommonDialog.csb" with csbNodeLoadCallback, centres
// it, runs its initAfterCreateNode and shows it on the running scene (popping in), at
// its layout's z order or at `localZOrder`. The caller then sets its texts with
// setDialogInfo (before the next frame is drawn). Null (logged) when the layout cannot
// be built as a CommonDialogLayer or no scene is running. The running scene owns the
// dialog; it lives until a button closes it or the scene goes.
CommonDialogLayer* ShowDialog();
CommonDialogLayer* ShowDialog(int localZOrder);
