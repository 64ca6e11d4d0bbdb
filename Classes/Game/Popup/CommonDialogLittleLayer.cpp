/*
 * Runs a small confirm box whose ok button calls back and whose cancel button only closes.
 * initAfterCreateNode must come before setDialogInfo, because the texts and the button mode are
 * applied to the widgets it finds. Both presses end in removeDialog, which callers can also use
 * directly.
 */
#include "Game/Popup/CommonDialogLittleLayer.h"

#include <utility>

#include "Manager/SoundManager.h"
#include "pf/base/Log.h"
#include "pf/ui/Button.h"
#include "pf/ui/Helper.h"
#include "pf/ui/Text.h"

namespace {

constexpr const char* kLayoutFile = "CommonDialogLittleLayer.csb";

// Takes a widget already looked up, since the message is found by tag and the buttons by name;
// `what` serves only the log line. A null result and a widget of another kind are treated alike.
template <class T>
T* checked(pf::ui::Widget* found, const char* what) {
    T* widget = dynamic_cast<T*>(found);
    if (!widget)
        pf::log("CommonDialogLittleLayer: %s has no widget %s of the expected kind", kLayoutFile, what);
    return widget;
}

}  // namespace

CommonDialogLittleLayer* CommonDialogLittleLayer::create() {
    return pf::createAutoreleased<CommonDialogLittleLayer>();
}

void CommonDialogLittleLayer::initAfterCreateNode() {
    message_ = checked<pf::ui::Text>(pf::ui::Helper::seekWidgetByTag(this, kMessageTag), "tagged 544");
    okButton_ = checked<pf::ui::Button>(pf::ui::Helper::seekWidgetByName(this, "ok"), "ok");
    if (okButton_) okButton_->addClickEventListener([this](pf::Ref* sender) { okPressed(sender); });
    cancelButton_ = checked<pf::ui::Button>(pf::ui::Helper::seekWidgetByName(this, "cancel"), "cancel");
    if (cancelButton_) cancelButton_->addClickEventListener([this](pf::Ref*) { cancelPressed(); });
}

void CommonDialogLittleLayer::setDialogInfo(std::string message, int mode, std::string okTitle,
                                            OkCallback okCallback, std::string cancelTitle) {
    setMsgInfo(std::move(message));
    // The modes only hide or move buttons; none of them makes a hidden button visible again.
    if (mode == ONLY_OK) {
        if (cancelButton_) cancelButton_->setVisible(false);
        // A child's x counts from its parent's left edge, so a parent 400 wide puts the button at
        // 200.
        if (okButton_ && okButton_->getParent())
            okButton_->setPositionX(okButton_->getParent()->getContentSize().width / 2);
    } else if (mode == NO_BUTTON) {
        if (cancelButton_) cancelButton_->setVisible(false);
        if (okButton_) okButton_->setVisible(false);
    }
    // An empty callback is accepted and clears the earlier one; ok then just closes the box.
    okCallback_ = std::move(okCallback);
    if (okButton_) okButton_->setTitleText(okTitle);
    if (cancelButton_) cancelButton_->setTitleText(cancelTitle);
}

void CommonDialogLittleLayer::setMsgInfo(std::string message) {
    if (message_) message_->setString(message);
}

void CommonDialogLittleLayer::removeDialog() {
    if (!getParent()) return;
    removeUI();
}

void CommonDialogLittleLayer::cancelPressed() {
    SoundManager::getInstance()->playButtonPressed(0);
    removeDialog();
}

void CommonDialogLittleLayer::okPressed(pf::Ref* sender) {
    SoundManager::getInstance()->playButtonPressed(0);
    // The callback may replace the callback or close the box itself: run a copy and keep
    // the box alive until it is closed here.
    const OkCallback call = okCallback_;
    retain();
    if (call) call(dynamic_cast<pf::ui::Button*>(sender));
    // Does nothing if the callback has already taken the box off its parent.
    removeDialog();
    release();
}
