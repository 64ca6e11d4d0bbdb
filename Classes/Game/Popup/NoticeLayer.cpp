/*
 * Fills a notice dialog from the player model. Set-up looks up the widgets first and writes the
 * texts last, and the button's press goes through confirmButtonButtonPressed to the popup base's
 * close.
 */
#include "Game/Popup/NoticeLayer.h"

#include <typeinfo>

#include "Game/Widget/TaggedWidget.h"
#include "Model/User.h"
#include "Utils/Language.h"
#include "Utils/WidgetUtils.h"
#include "pf/ui/Button.h"
#include "pf/ui/Text.h"

namespace {

enum WidgetTag { kTitleTag = 254, kMessageTag = 255, kHeadingTag = 558 };

constexpr char kOwner[] = "NoticeLayer";
constexpr char kCloseButtonName[] = "CloseButton";

pf::ui::Text* findText(pf::Node* root, int tag) { return findTaggedWidget<pf::ui::Text>(root, tag, kOwner); }

}  // namespace

NoticeLayer* NoticeLayer::create() { return pf::createAutoreleased<NoticeLayer>(); }

std::string NoticeLayer::getDescription() const { return parseClassName(typeid(*this).name()); }

pf::ui::Widget::ClickCallback NoticeLayer::onLocateClickCallback(const std::string& /*name*/) { return {}; }

void NoticeLayer::initAfterCreateNode() {
    titleText_ = findText(this, kTitleTag);
    messageText_ = findText(this, kMessageTag);
    headingText_ = findText(this, kHeadingTag);
    // The base looks up the same button name when the popup enters, after this set-up, and binds
    // it to closeButtonPressed, which is also where confirmButtonButtonPressed ends.
    if (auto* close = findNamedWidget<pf::ui::Button>(this, kCloseButtonName, kOwner))
        close->addClickEventListener([this](pf::Ref* sender) { confirmButtonButtonPressed(sender); });
    setText(headingText_, localised("INFORM"));
    // One copy of the record supplies both texts, so title and message belong together.
    const AppInfo info = User::getInstance()->getAppInfo();
    setText(titleText_, info.noticeTitle);
    setText(messageText_, info.noticeMessage);
}

void NoticeLayer::confirmButtonButtonPressed(pf::Ref* sender) { closeButtonPressed(sender); }
