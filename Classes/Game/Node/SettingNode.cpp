/*
 * Collects a drop-down menu's buttons when the layout is ready, sends their clicks to one handler
 * and can insert a copied button later. initAfterCreateNode has to run first, because it fills
 * buttons_ and origin_, which addNewButton reads. The handler tells buttons apart by tag, not by
 * their index in buttons_, since a removed or missing button shifts the later indices.
 */
#include "Game/Node/SettingNode.h"

#include "Game/Layer/AboutLayer.h"
#include "Game/Layer/SettingLayer.h"
#include "Game/Widget/TaggedWidget.h"
#include "Manager/SoundManager.h"
#include "Model/RateUsRecord.h"
#include "Model/User.h"
#include "pf/base/Log.h"
#include "pf/ui/Button.h"
#include "pf/ui/Text.h"

namespace {

enum WidgetTag { kTopTag = 2, kMiddleTag = 3, kBottomTag = 4, kTopCaptionTag = 6, kMiddleCaptionTag = 7 };

constexpr char kOwner[] = "SettingNode";
constexpr char kMiddleButtonName[] = "_middleButton";
constexpr char kBottomButtonName[] = "_bottomButton";
constexpr char kCaptionName[] = "text";

bool rateUsAllowed() { return User::getInstance()->getAppInfo().showRateUsDialog; }

}  // namespace

SettingNode* SettingNode::create() { return pf::createAutoreleased<SettingNode>(); }

pf::ui::Widget::ClickCallback SettingNode::onLocateClickCallback(const std::string& /*name*/) { return {}; }

void SettingNode::initAfterCreateNode() {
    origin_ = getPosition();
    auto append = [this](int tag) {
        if (auto* button = findTaggedWidget<pf::ui::Button>(this, tag, kOwner)) buttons_.push_back(button);
    };
    append(kTopTag);
    if (rateUsAllowed()) {
        append(kMiddleTag);
    } else {
        auto* middleCaption = findTaggedWidget<pf::ui::Text>(this, kMiddleCaptionTag, kOwner);
        // Copied into a string before the removal below, because the caption text belongs to the
        // middle button and leaves the tree with it.
        const std::string caption = middleCaption ? middleCaption->getString() : "";
        removeChildByName(kMiddleButtonName, true);
        if (pf::Node* bottom = getChildByName(kBottomButtonName)) bottom->setPositionY(kTwoButtonBottomY);
        if (auto* topCaption = findTaggedWidget<pf::ui::Text>(this, kTopCaptionTag, kOwner))
            topCaption->setString(caption);
    }
    append(kBottomTag);
    addButtonClickEvent();
}

void SettingNode::addButtonClickEvent() {
    for (pf::ui::Button* button : buttons_)
        button->addClickEventListener([this](pf::Ref* sender) { buttonClicked(sender); });
}

void SettingNode::buttonClicked(pf::Ref* sender) {
    SoundManager::getInstance()->playButtonPressed(0);
    // A sender that is null or not a node gives tag -1, which matches no case; the menu still
    // plays the sound and hides.
    auto* node = dynamic_cast<pf::Node*>(sender);
    switch (node ? node->getTag() : -1) {
        case kMiddleTag:
            SettingLayer::open();
            break;
        case kBottomTag:
            AboutLayer::open();
            break;
        case kTopTag:
            // The switch is read again at press time rather than remembered from set-up.
            if (rateUsAllowed())
                rate_us::openStoreAndMarkRated();
            else
                SettingLayer::open();
            break;
        default:
            break;
    }
    setVisible(false);
}

void SettingNode::addNewButton(const std::string& title) {
    // The copy is made from index 1 and placed by index 0, so both must exist.
    if (buttons_.size() < 2) {
        pf::log("SettingNode: %zu buttons, none to copy for %s", buttons_.size(), title.c_str());
        return;
    }
    auto* clone = dynamic_cast<pf::ui::Button*>(buttons_[1]->clone());
    if (!clone) return;
    if (auto* caption = dynamic_cast<pf::ui::Text*>(clone->getChildByName(kCaptionName)))
        caption->setString(title);
    addChild(clone);
    pf::ui::Button* first = buttons_[0];
    const float height = clone->getContentSize().height;
    // The clone must take the first button's place before that button is raised. With the first at
    // y 100 and a height of 60, the clone lands at 100 and the first moves to 160; in the reverse
    // order both would sit at 160.
    clone->setPosition(first->getPosition());
    first->setPositionY(first->getPositionY() + height);
    // Inserting at index 1 keeps the vector in menu order; a further call then copies this newest
    // button.
    buttons_.insert(buttons_.begin() + 1, clone);
    addButtonClickEvent();
    setPosition(origin_ - pf::Vec2(0, height));
}
