/*
 * Opens a message dialog, fills it in and runs one of two stored callbacks when a button is
 * pressed. openDialog builds the layout and binds its widgets through initAfterCreateNode before
 * showing it, so the setDialogInfo forms work only on a dialog that has been through that step.
 * The shorter forms all end in the six-argument one, which sets the texts, picks the button form
 * and replaces the callbacks. Both button presses meet in runAndClose, which ends in removeDialog.
 */
#include "Game/Popup/CommonDialogLayer.h"

#include <utility>

#include "Manager/SoundManager.h"
#include "Utils/Language.h"
#include "Utils/WidgetUtils.h"
#include "pf/base/Log.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/ui/Button.h"
#include "pf/ui/Helper.h"
#include "pf/ui/ImageView.h"
#include "pf/ui/Text.h"

namespace {

constexpr const char* kLayoutFile = "CommonDialog.csb";

// The widget named `name` below `root` as a T; null (logged unless `optional`) when it is
// missing or of another kind.
template <class T>
T* findWidget(pf::Node* root, const char* name, bool optional = false) {
    T* widget = dynamic_cast<T*>(pf::ui::Helper::seekWidgetByName(root, name));
    if (!widget && !optional)
        pf::log("CommonDialogLayer: %s has no widget %s of the expected kind", kLayoutFile, name);
    return widget;
}

// Shifts only the bytes a to z, for example 'b' (98) becomes 98 - 97 + 65 = 66, 'B'. Other bytes
// pass unchanged, so multi-byte UTF-8 characters in a localised title stay intact.
std::string upperCaseAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The z order comes as a pointer so that null can mean "keep the layout's own", which leaves 0
// usable as a real value.
CommonDialogLayer* openDialog(const int* localZOrder) {
    pf::Node* root = pf::LayoutLoader::createNode(kLayoutFile, csbNodeLoadCallback);
    auto* dialog = dynamic_cast<CommonDialogLayer*>(root);
    // The cast also gives null for a null root, so a layout that failed to load and one with
    // another root class both end here.
    if (!dialog) {
        pf::log("ShowDialog: %s did not build a CommonDialogLayer", kLayoutFile);
        return nullptr;
    }
    dialog->setAnchorAndPositionCenterForceLayout();
    dialog->initAfterCreateNode();
    if (localZOrder) dialog->setLocalZOrder(*localZOrder);
    dialog->showUI(true);
    // Having a parent is the sign that showUI found a scene to put the dialog on.
    if (!dialog->getParent()) return nullptr;  // no running scene: the dialog goes with the pool
    return dialog;
}

}  // namespace

CommonDialogLayer* CommonDialogLayer::create() { return pf::createAutoreleased<CommonDialogLayer>(); }

void CommonDialogLayer::initAfterCreateNode() {
    confirmButton_ = findWidget<pf::ui::Button>(this, "_confirmButton");
    if (confirmButton_) {
        confirmButton_->addClickEventListener([this](pf::Ref* sender) { confirmPressed(sender); });
        addButtonShadow_2755_2(confirmButton_);
        // Remembers the place before the two-button form moves the button; that form measures from
        // this value and not from the current position.
        confirmHomeX_ = confirmButton_->getPositionX();
    }
    cancelButton_ = findWidget<pf::ui::Button>(this, "_cancelButton");
    if (cancelButton_) {
        addButtonShadow_2755_2(cancelButton_);
        cancelButton_->setScale9Enabled(true);
        // Lets the button keep the content size that the two-button form copies from the confirm
        // button, instead of following its texture.
        cancelButton_->ignoreContentAdaptWithSize(false);
        cancelButton_->addClickEventListener([this](pf::Ref* sender) { cancelPressed(sender); });
    }
    message_ = findWidget<pf::ui::Text>(this, "_message");
    if (message_) message_->setString("");
    title_ = findWidget<pf::ui::Text>(this, "_title", true);
    if (title_) title_->setString("");
    bg_ = findWidget<pf::ui::ImageView>(this, "_bg");
}

void CommonDialogLayer::hideCloseButton() {
    if (cancelButton_) cancelButton_->setVisible(false);
}

pf::ui::Widget::ClickCallback CommonDialogLayer::onLocateClickCallback(const std::string& name) {
    (void)name;
    return nullptr;
}

// The empty cancel title passed on here is what selects the one-button form; the two null
// callbacks mean that a press only closes the dialog.
CommonDialogLayer* CommonDialogLayer::setDialogInfo(std::string message, std::string title) {
    return setDialogInfo(std::move(message), std::move(title), nullptr, nullptr, localised("OK"), "");
}

CommonDialogLayer* CommonDialogLayer::setDialogInfo(std::string message, std::string title,
                                                    DialogCallback callback) {
    return setDialogInfo(std::move(message), std::move(title), std::move(callback), nullptr, localised("OK"),
                         "");
}

CommonDialogLayer* CommonDialogLayer::setDialogInfo(std::string message, std::string title,
                                                    DialogCallback confirm, DialogCallback cancel) {
    return setDialogInfo(std::move(message), std::move(title), std::move(confirm), std::move(cancel),
                         localised("OK"), "");
}

CommonDialogLayer* CommonDialogLayer::setDialogInfo(std::string message, std::string title,
                                                    DialogCallback confirm, DialogCallback cancel,
                                                    std::string confirmTitle, std::string cancelTitle) {
    if (message_) message_->setString(message);
    if (title_) title_->setString(upperCaseAscii(std::move(title)));
    // Only the cancel title decides the form. An empty confirm title hides the confirm button in
    // the one-button form, but is simply set as its text in the other.
    if (cancelTitle.empty())
        setButtonTitle(std::move(confirmTitle));
    else
        setButtonTitle(std::move(confirmTitle), std::move(cancelTitle));
    // Both callbacks are overwritten even when the new ones are empty, so nothing from an earlier
    // setDialogInfo can still run.
    confirmCallback_ = std::move(confirm);
    cancelCallback_ = std::move(cancel);
    return this;
}

void CommonDialogLayer::setButtonTitle(std::string title) {
    if (!confirmButton_) return;
    confirmButton_->setVisible(!title.empty());
    confirmButton_->setTitleText(title);
}

void CommonDialogLayer::setButtonTitle(std::string confirmTitle, std::string cancelTitle) {
    // Textures, size and position of one button are derived from the other, so with either missing
    // nothing is changed.
    if (!confirmButton_ || !cancelButton_) {
        pf::log("CommonDialogLayer: two-button form without both buttons, titles ignored");
        return;
    }
    confirmButton_->setTitleText(confirmTitle);
    cancelButton_->setTitleText(cancelTitle);
    const auto& normal = confirmButton_->getNormalFile();
    cancelButton_->loadTextures(normal.file, confirmButton_->getPressedFile().file,
                                confirmButton_->getDisabledFile().file, normal.type);
    cancelButton_->setContentSize(confirmButton_->getContentSize());
    // With a confirm button 200 wide at home x 300, the offset is 100 + 20 = 120: cancel goes to
    // 420 and confirm to 180. With centred anchors their facing edges are at 320 and 280, 40
    // apart.
    const float offset = confirmButton_->getContentSize().width / 2 + kHalfButtonGap;
    const float y = confirmButton_->getPositionY();
    // Counting from confirmHomeX_ makes repeated calls give the same places; counting from the
    // current x would push the pair further left each time.
    cancelButton_->setPosition(confirmHomeX_ + offset, y);
    confirmButton_->setPosition(confirmHomeX_ - offset, y);
}

void CommonDialogLayer::setButtonFont(DialogButton button, std::string fontName) {
    // Any value other than CANCEL_BUTTON selects the confirm button.
    pf::ui::Button* target = button == CANCEL_BUTTON ? cancelButton_ : confirmButton_;
    if (target) target->setTitleFontName(fontName);
}

void CommonDialogLayer::addChildToBG(pf::Node* node) {
    if (!bg_) {
        pf::log("CommonDialogLayer: no background to add a node to");
        return;
    }
    bg_->addChild(node);
}

void CommonDialogLayer::removeDialog() {
    // A dialog without a parent is taken as closed, which lets a callback close it before
    // runAndClose does so again.
    if (!getParent()) return;
    removeUI();
}

void CommonDialogLayer::confirmPressed(pf::Ref* sender) {
    runAndClose(confirmCallback_, sender, CONFIRM_BUTTON);
}

void CommonDialogLayer::cancelPressed(pf::Ref* sender) {
    runAndClose(cancelCallback_, sender, CANCEL_BUTTON);
}

void CommonDialogLayer::runAndClose(const DialogCallback& callback, pf::Ref* sender, DialogButton which) {
    SoundManager::getInstance()->playButtonPressed(0);
    // The callback may replace the callbacks or close the dialog itself: run a copy and
    // keep the dialog alive until it is closed here.
    const DialogCallback call = callback;
    retain();
    // The callback gets a null button if the sender is not a Button, so the second argument is the
    // dependable way to tell which one was pressed.
    if (call) call(dynamic_cast<pf::ui::Button*>(sender), which);
    removeDialog();
    release();
}

CommonDialogLayer* ShowDialog() { return openDialog(nullptr); }

CommonDialogLayer* ShowDialog(int localZOrder) { return openDialog(&localZOrder); }
