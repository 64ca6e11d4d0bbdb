/*
 * Shows one room as a card and lets the player choose it when their gold fits. The widgets are
 * looked up first, in initAfterCreateNode; setData then stores the room's id and bounds and fills
 * the widgets that were found. A press checks those stored bounds against the player's gold at
 * that moment and ends in a message or in an event that carries the room id.
 */
#include "Game/Node/FieldCard.h"

#include <cstdlib>
#include <typeinfo>

#include "Game/Popup/CommonDialogLayer.h"
#include "Game/Scene/LayoutRoot.h"
#include "Manager/SoundManager.h"
#include "Model/User.h"
#include "Utils/Language.h"
#include "Utils/Notifications.h"
#include "Utils/WidgetUtils.h"
#include "pf/event/EventDispatcher.h"
#include "pf/graphics/Sprite.h"
#include "pf/graphics/SpriteFrame.h"
#include "pf/scene/Director.h"
#include "pf/ui/Button.h"
#include "pf/ui/Text.h"

namespace {

constexpr char kWho[] = "FieldCard";

struct RoomPictures {
    int id;
    const char* picture;
    const char* button;
};

// The pictures of rooms 1 to 4 (room 4's button is "010", not "014").
constexpr RoomPictures kRoomPictures[] = {
    {1, "FieldCard/001.png", "FieldCard/011.png"},
    {2, "FieldCard/002.png", "FieldCard/012.png"},
    {3, "FieldCard/003.png", "FieldCard/013.png"},
    {4, "FieldCard/004.png", "FieldCard/010.png"},
};

// The room id read as a decimal number; 0 when it is not one.
int roomNumber(const std::string& id) {
    char* end = nullptr;
    const long number = std::strtol(id.c_str(), &end, 10);
    // The whole string has to be a number: "3" gives 3, "3a" gives 0. The empty string needs its
    // own test because strtol then stops right on the terminator, which looks like success.
    return end && *end == '\0' && !id.empty() ? static_cast<int>(number) : 0;
}

void showMessage(const char* key) {
    if (CommonDialogLayer* dialog = ShowDialog()) dialog->setDialogInfo(localised(key), "");
}

void moveLeft(pf::Node* node, float by) {
    if (node) node->setPositionX(node->getPositionX() - by);
}

}  // namespace

FieldCard* FieldCard::create() { return pf::createAutoreleased<FieldCard>(); }

std::string FieldCard::getDescription() const { return parseClassName(typeid(*this).name()); }

void FieldCard::initAfterCreateNode() {
    picture_ = layoutNodeByTag<pf::Sprite>(this, kPictureTag, kWho);
    rangeText_ = layoutNodeByTag<pf::ui::Text>(this, kRangeTextTag, kWho);
    cardButton_ = layoutNodeByTag<pf::ui::Button>(this, kCardButtonTag, kWho);
    if (!cardButton_) return;
    cardButton_->setZoomScale(-0.05f);
    cardButton_->addClickEventListener([this](pf::Ref* sender) { cardButtonPressed(sender); });
}

std::string FieldCard::boundText(int value) {
    // Integer division drops the remainder: 1000 stays "1000", 20500 becomes "20k".
    return value <= 1000 ? std::to_string(value) : std::to_string(value / 1000) + "k";
}

void FieldCard::setData(const FieldConfig& room) {
    fieldId_ = room.fieldId;
    minGold_ = room.minGold;
    maxGold_ = room.maxGold;
    const int number = roomNumber(fieldId_);
    for (const RoomPictures& pictures : kRoomPictures) {
        if (pictures.id != number) continue;
        if (picture_)
            if (pf::SpriteFrame* frame = createSpriteFrameByName(pictures.picture))
                picture_->setSpriteFrame(frame);
        if (cardButton_) cardButton_->loadTextureNormal(pictures.button);
    }
    std::string upper = boundText(maxGold_);
    // An upper bound of 0 means unlimited, so the localised word replaces the "0" that boundText
    // gave.
    if (maxGold_ == 0) {
        upper = localised("infinite");
        moveLeft(rangeText_, kUnboundedShift);
        moveLeft(pf::findDescendantByTag(this, kOtherTextTag), kUnboundedShift);
    }
    if (rangeText_) rangeText_->setString(boundText(minGold_) + " - " + upper);
}

void FieldCard::setCardTouchEnable(bool enabled) {
    if (cardButton_) cardButton_->setTouchEnabled(enabled);
}

void FieldCard::cardButtonPressed(pf::Ref*) {
    SoundManager::getInstance()->playButtonPressed(0);
    // The bounds are signed: a negative bound lies below every balance.
    const unsigned long long gold = User::getInstance()->getGold();
    // Both bounds are inclusive: in a room of 500 to 20000, 499 is too little, 500 and 20000 pass
    // and 20001 is over. The signs are tested before the casts, since a negative bound would turn
    // into a huge unsigned value.
    const bool overLimit =
        maxGold_ != 0 && (maxGold_ < 0 || gold > static_cast<unsigned long long>(maxGold_));
    const bool tooLittle = minGold_ > 0 && gold < static_cast<unsigned long long>(minGold_);
    if (overLimit) {
        showMessage("Your coin over the limit, please go to the senior field, bet higher, win higher!");
        return;
    }
    if (tooLittle) {
        showMessage("Your coin is not enough, please buy more coin in shop.");
        return;
    }
    std::string id = fieldId_;
    // The event carries a pointer to the local copy, which ends with this method, so a listener
    // that keeps the id has to copy the string.
    pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(NOTIFICATION_SELECT_SCENE, &id);
}
