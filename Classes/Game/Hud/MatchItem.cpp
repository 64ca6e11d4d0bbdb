/*
 * Fills one ranking row from a MatchPlayer. The set-up looks the row's widgets up by tag and
 * stores the pointers, which the setters then write through. Until it has run those pointers are
 * null and the setters change nothing.
 */
#include "Game/Hud/MatchItem.h"

#include "Game/Widget/TaggedWidget.h"
#include "Model/User.h"
#include "pf/base/Log.h"
#include "pf/ui/ImageView.h"
#include "pf/ui/Text.h"

namespace {

enum WidgetTag { kRankTextTag = 199, kNameTextTag = 201, kGoldTextTag = 202, kBackgroundTag = 559 };

constexpr pf::Color4B kOwnNameColour{0, 0, 0, 255};
constexpr pf::Color4B kOtherNameColour{179, 231, 255, 255};

template <class T>
T* findTagged(pf::Node* root, int tag) {
    return findTaggedWidget<T>(root, tag, "MatchItem");
}

void setText(pf::ui::Text* text, const std::string& value, const pf::Color4B& colour) {
    if (!text) return;
    text->setString(value);
    text->setTextColor(colour);
}

}  // namespace

MatchItem* MatchItem::create() { return pf::createAutoreleased<MatchItem>(); }

std::string MatchItem::getDescription() const { return parseClassName(typeid(*this).name()); }

// Without this override a clone would not be a MatchItem, and the panel's cast of its cells would
// fail.
pf::ui::Widget* MatchItem::createCloneInstance() { return MatchItem::create(); }

pf::ui::Widget::ClickCallback MatchItem::onLocateClickCallback(const std::string& /*name*/) { return {}; }

void MatchItem::initAfterCreateNode() {
    rankText_ = findTagged<pf::ui::Text>(this, kRankTextTag);
    nameText_ = findTagged<pf::ui::Text>(this, kNameTextTag);
    goldText_ = findTagged<pf::ui::Text>(this, kGoldTextTag);
    background_ = findTagged<pf::ui::ImageView>(this, kBackgroundTag);
}

void MatchItem::setPlayerDate(MatchPlayer player) {
    // The nickname alone decides the colour, not the ranking, and all three texts share it.
    const pf::Color4B& colour =
        player.name == User::getInstance()->getNickName() ? kOwnNameColour : kOtherNameColour;
    setText(rankText_, std::to_string(player.ranking), colour);
    setText(nameText_, player.name, colour);
    setText(goldText_, std::to_string(player.winGold), colour);
}

void MatchItem::setIsSelf() {
    // setPlayerDate leaves the picture alone, so the row keeps it for later players.
    if (background_) background_->loadTexture(kSelfBackground);
}
