/*
 * Turns abstract message and notice requests into the game's own popups. A static initialiser
 * installs the single instance; the open methods return the dialog as a plain node, and close and
 * isMessage recover its kind by dynamic_cast.
 */
#include "Game/Popup/PopupMessageDialogs.h"

#include "Game/Popup/CommonDialogLayer.h"
#include "Game/Popup/CommonDialogLittleLayer.h"
#include "Game/Popup/PopupOpener.h"
#include "Utils/Language.h"

namespace {

// A dialog callback that runs `action`; none when `action` is unset.
CommonDialogLayer::DialogCallback buttonCallback(const std::function<void()>& action) {
    // An empty callback is returned because a wrapper around an unset action would throw
    // std::bad_function_call when the button is pressed.
    if (!action) return {};
    // The action is captured by copy, since the message it came from may be gone by the time of
    // the press.
    return [action](pf::ui::Button*, CommonDialogLayer::DialogButton) { action(); };
}

[[maybe_unused]] const bool dialogsInstalled = [] {
    static PopupMessageDialogs dialogs;
    MessageDialogs::install(&dialogs);
    return true;
}();

}  // namespace

pf::Node* PopupMessageDialogs::openMessage(const Message& message) {
    // The test is for presence, not value: a z order set to 0 is still passed on.
    CommonDialogLayer* dialog = message.localZOrder ? ShowDialog(*message.localZOrder) : ShowDialog();
    if (!dialog) return nullptr;
    const std::string confirmTitle = message.confirmTitle ? *message.confirmTitle : localised("OK");
    dialog->setDialogInfo(message.message, message.title, buttonCallback(message.onConfirm),
                          buttonCallback(message.onCancel), confirmTitle, message.cancelTitle);
    if (message.hideCloseButton) dialog->hideCloseButton();
    return dialog;
}

pf::Node* PopupMessageDialogs::openNotice(const std::string& message) {
    auto* notice = openPopup<CommonDialogLittleLayer>("CommonDialogLittleLayer.csb", "PopupMessageDialogs",
                                                      "CommonDialogLittleLayer");
    if (!notice) return nullptr;
    const Language* language = Language::sharedLanguage();
    notice->setDialogInfo(message, CommonDialogLittleLayer::NO_BUTTON, language->getStringByKey("OK"), {},
                          language->getStringByKey("CANCEL"));
    return notice;
}

void PopupMessageDialogs::close(pf::Node* dialog) {
    // A null node fails both casts, so closing null does nothing.
    if (auto* message = dynamic_cast<CommonDialogLayer*>(dialog)) {
        message->removeDialog();
        return;
    }
    if (auto* notice = dynamic_cast<CommonDialogLittleLayer*>(dialog)) notice->removeDialog();
}

bool PopupMessageDialogs::isMessage(const pf::Node* node) const {
    return dynamic_cast<const CommonDialogLayer*>(node) != nullptr;
}
