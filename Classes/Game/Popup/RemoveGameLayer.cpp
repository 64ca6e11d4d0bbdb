/*
 * Asks for confirmation before a caller's delete action runs. setText must follow
 * initAfterCreateNode: before it the widget pointers are null and the texts would be silently
 * dropped.
 */
#include "Game/Popup/RemoveGameLayer.h"

#include <utility>

#include "Game/Widget/TaggedWidget.h"
#include "Manager/SoundManager.h"
#include "Utils/WidgetUtils.h"
#include "pf/ui/Button.h"
#include "pf/ui/Text.h"
#include "pf/ui/TextBMFont.h"

namespace {

enum WidgetTag { kTitleTag = 355, kSecondTextTag = 356, kDeleteButtonTag = 357, kFirstTextTag = 2263 };

template <class T>
T* findTagged(pf::Node* root, int tag) {
    return findTaggedWidget<T>(root, tag, "RemoveGameLayer");
}

}  // namespace

RemoveGameLayer* RemoveGameLayer::create() { return pf::createAutoreleased<RemoveGameLayer>(); }

pf::ui::Widget::ClickCallback RemoveGameLayer::onLocateClickCallback(const std::string& /*name*/) {
    return {};
}

void RemoveGameLayer::initAfterCreateNode() {
    titleText_ = findTagged<pf::ui::TextBMFont>(this, kTitleTag);
    firstText_ = findTagged<pf::ui::Text>(this, kFirstTextTag);
    secondText_ = findTagged<pf::ui::Text>(this, kSecondTextTag);
    deleteButton_ = findTagged<pf::ui::Button>(this, kDeleteButtonTag);
    // Without the button there is nothing left to bind; the texts found above can still be filled.
    if (!deleteButton_) return;
    deleteButton_->addClickEventListener([this](pf::Ref* sender) { deleteButtonButtonPressed(sender); });
    addButtonShadow_2755_2(deleteButton_);
}

void RemoveGameLayer::setText(const std::string& /*title*/, const std::string& first,
                              const std::string& second, const std::string& buttonTitle,
                              std::function<void()> onDelete) {
    if (firstText_) firstText_->setString(first);
    if (secondText_) secondText_->setString(second);
    if (deleteButton_) deleteButton_->setTitleText(buttonTitle);
    // Each call replaces the earlier action, and an empty one leaves a button that only closes the
    // popup.
    deleteAction_ = std::move(onDelete);
}

void RemoveGameLayer::deleteButtonButtonPressed(pf::Ref* /*sender*/) {
    // The parent marks the popup as open: removeUI clears it, so a repeated press stops here
    // before the action could run again.
    if (!getParent()) return;  // already closed
    SoundManager::getInstance()->playButtonPressed(0);
    // The action runs before removeUI, which can free the popup and this member with it.
    if (deleteAction_) deleteAction_();
    removeUI();
}
