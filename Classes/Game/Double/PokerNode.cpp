/*
 * Draws a playing card and turns it from back to face. initAfterCreateNode collects the pictures
 * by tag, and the drawing methods work on those pointers. openCard paints the face first, then
 * hands the card sprite to a PokerSprite, which performs the turn and reports its end through the
 * stored callback. Colour and suit are separate arguments and are not compared, so callers must
 * pass a matching pair.
 */
#include "Game/Double/PokerNode.h"

#include <typeinfo>
#include <utility>

#include "Game/Double/PokerSprite.h"
#include "Game/Widget/TaggedWidget.h"
#include "Utils/WidgetUtils.h"
#include "pf/base/Log.h"
#include "pf/graphics/Sprite.h"
#include "pf/ui/Layout.h"

namespace {

constexpr char kBackPicture[] = "Double/01.png";
constexpr char kFacePicture[] = "Double/03.png";

}  // namespace

PokerNode* PokerNode::create() { return pf::createAutoreleased<PokerNode>(); }

std::string PokerNode::getDescription() const { return parseClassName(typeid(*this).name()); }

void PokerNode::initAfterCreateNode() {
    firstRank_ = findTaggedWidget<pf::Sprite>(this, kFirstRankTag, "PokerNode");
    firstSuit_ = findTaggedWidget<pf::Sprite>(this, kFirstSuitTag, "PokerNode");
    firstPanel_ = findTaggedWidget<pf::ui::Layout>(this, kFirstPanelTag, "PokerNode");
    secondRank_ = findTaggedWidget<pf::Sprite>(this, kSecondRankTag, "PokerNode");
    secondSuit_ = findTaggedWidget<pf::Sprite>(this, kSecondSuitTag, "PokerNode");
    secondPanel_ = findTaggedWidget<pf::ui::Layout>(this, kSecondPanelTag, "PokerNode");
    largeSuit_ = findTaggedWidget<pf::Sprite>(this, kLargeSuitTag, "PokerNode");
    cardSprite_ = findTaggedWidget<pf::Sprite>(this, kCardSpriteTag, "PokerNode");
}

pf::ui::Widget::ClickCallback PokerNode::onLocateClickCallback(const std::string& /*name*/) {
    return nullptr;
}

void PokerNode::showPokerBack() {
    showPicture(cardSprite_, kBackPicture);
    showFace(false);
}

void PokerNode::showPokerFront(PokerColor colour, PokerColor suit, int rank) {
    showPicture(cardSprite_, kFacePicture);
    showFace(true);
    const std::string rankFile = rankPicture(colour, rank);
    PF_ASSERT(!rankFile.empty(), "a card's colour is black or red");
    if (!rankFile.empty()) {
        showPicture(firstRank_, rankFile);
        showPicture(secondRank_, rankFile);
    }
    const std::string suitFile = suitPicture(suit);
    PF_ASSERT(!suitFile.empty(), "a card's suit is heart, diamond, spade or club");
    if (suitFile.empty()) return;
    showPicture(firstSuit_, suitFile);
    showPicture(secondSuit_, suitFile);
    showPicture(largeSuit_, suitFile);
}

void PokerNode::openCard(PokerColor colour, PokerColor suit, int rank, std::function<void()> callback,
                         float duration) {
    openCallback_ = std::move(callback);
    showPokerFront(colour, suit, rank);
    if (!cardSprite_) {
        pf::log("PokerNode: no card sprite to turn");
        return;
    }
    pf::Sprite* face = cardSprite_;
    // Leaving the parent may drop the last reference to the sprite, so one is held until the
    // PokerSprite has been created with it.
    face->retain();
    const pf::Vec2 position = face->getPosition();
    face->removeFromParentAndCleanup(false);
    PokerSprite* card = PokerSprite::create(face, pf::Sprite::create(kBackPicture));
    face->release();
    if (!card) {
        pf::log("PokerNode: the card cannot turn");
        return;
    }
    // Read before the sprite left its parent, so the turning card appears in the same spot.
    card->setPosition(position);
    addChild(card);
    card->open(duration, [this] {
        // Calling an empty std::function would throw, hence the test.
        if (openCallback_) openCallback_();
    });
}

// The height before scaling, which DoubleLayer divides by to fit the card to its place; 0 makes it
// skip the division.
float PokerNode::getHeight() const { return cardSprite_ ? cardSprite_->getContentSize().height : 0; }

// The file numbers do not follow the enumeration: Diamond is 3 and takes 13.png, while Spade is 4
// and takes 12.png.
std::string PokerNode::suitPicture(int suit) {
    switch (suit) {
        case Heart:
            return "Double/11.png";
        case Diamond:
            return "Double/13.png";
        case Spade:
            return "Double/12.png";
        case Club:
            return "Double/14.png";
        default:
            return "";
    }
}

// The rank goes into the name without a range check: Red and 12 give "Double/r12.png".
std::string PokerNode::rankPicture(int colour, int rank) {
    if (colour == Black) return "Double/b" + std::to_string(rank) + ".png";
    if (colour == Red) return "Double/r" + std::to_string(rank) + ".png";
    return "";
}

void PokerNode::showPicture(pf::Sprite* sprite, const std::string& file) {
    if (!sprite) return;
    // When no frame can be made, the sprite keeps its previous picture.
    if (pf::SpriteFrame* frame = createSpriteFrameByName(file)) sprite->setSpriteFrame(frame);
}

// cardSprite_ is left out because both sides use it and only its picture differs.
void PokerNode::showFace(bool shown) {
    showIf(firstPanel_, shown);
    showIf(secondPanel_, shown);
    showIf(largeSuit_, shown);
}
