#pragma once
// One playing card of the double-up screen, the root of "PokerNode.csb": a card sprite
// that shows the back ("Double/01.png") or the face ("Double/03.png") with a rank and suit
// in two corners and a large suit in the middle, and the flip from back to face.
//
// Timing: openCard turns the card over `duration` seconds (PokerSprite) and then calls back.
// Ownership: made by its layout reader; its pictures are children found by tag at set-up.
// Main thread only.

#include <functional>
#include <string>

#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/scene/Node.h"
#include "pf/ui/WidgetCallbackHandler.h"

namespace pf {
class Sprite;
namespace ui {
class Layout;
}
}  // namespace pf

class PokerNode : public pf::Node, public LayoutNodeProtocol, public pf::ui::WidgetCallbackHandler {
public:
    // The colours (a guess of colour pays 2 times) and the suits (4 times), one enumeration
    // for both arguments of a card.
    enum PokerColor { Black = 0, Red = 1, Heart = 2, Diamond = 3, Spade = 4, Club = 5 };

    // Layout tags of the card's pictures and panels.
    static constexpr int kCardSpriteTag = 1251;
    static constexpr int kFirstPanelTag = 1252;
    static constexpr int kFirstRankTag = 1253;
    static constexpr int kFirstSuitTag = 1254;
    static constexpr int kSecondPanelTag = 1255;
    static constexpr int kSecondRankTag = 1256;
    static constexpr int kSecondSuitTag = 1257;
    static constexpr int kLargeSuitTag = 1258;

    // A new card node, autoreleased; null on failure. Its reader calls it.
    static PokerNode* create();

    // The class name.
    std::string getDescription() const override;
    // Finds the pictures and panels by tag (a missing one is logged and skipped later).
    void initAfterCreateNode() override;
    // The layout binds no handler by name: an empty callback for every name.
    pf::ui::Widget::ClickCallback onLocateClickCallback(const std::string& name) override;

    // The back: card picture "Double/01.png", corners and large suit hidden.
    void showPokerBack();
    // The face: "Double/03.png" with the rank picture of `colour` and the suit picture of
    // `suit` in both corners and the suit in the middle. A colour other than black or red,
    // or a value that is not a suit, asserts (logged) and leaves that picture unset.
    void showPokerFront(PokerColor colour, PokerColor suit, int rank);
    // Paints the face, then turns the card over `duration` seconds and calls `callback`
    // (when set): the card sprite becomes the front of a PokerSprite with a new back.
    void openCard(PokerColor colour, PokerColor suit, int rank, std::function<void()> callback,
                  float duration);
    // Height of the card sprite's content (0 without it).
    float getHeight() const;

    // The card sprite (null when the layout lacks it).
    pf::Sprite* getCardSprite() const { return cardSprite_; }

    // The picture files: of a suit (2 to 5) and of a rank of a colour (0 or 1); "" for
    // other values.
    static std::string suitPicture(int suit);
    static std::string rankPicture(int colour, int rank);

private:
    // Sets `sprite`'s frame to the whole image `file` (nothing for a null sprite).
    static void showPicture(pf::Sprite* sprite, const std::string& file);
    // Shows or hides both corner panels and the large suit.
    void showFace(bool shown);

    pf::Sprite* firstRank_ = nullptr;
    pf::Sprite* firstSuit_ = nullptr;
    pf::ui::Layout* firstPanel_ = nullptr;
    pf::Sprite* secondRank_ = nullptr;
    pf::Sprite* secondSuit_ = nullptr;
    pf::ui::Layout* secondPanel_ = nullptr;
    pf::Sprite* largeSuit_ = nullptr;
    pf::Sprite* cardSprite_ = nullptr;
    std::function<void()> openCallback_;
};
