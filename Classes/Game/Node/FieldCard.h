#pragma once
// The card of one room ("field"), built by its layout reader: the room's picture (tag 3),
// its gold range (text tag 7, e.g. "500 - 20k") and the card's face (button tag 505),
// which selects the room when the player's gold lies within the range; otherwise a message
// says why not. Selecting posts NOTIFICATION_SELECT_SCENE with the room id. No screen of
// the game shows room cards yet. Main thread only.

#include <string>

#include "Game/Widget/LayoutNodeProtocol.h"
#include "Model/FieldConfig.h"
#include "pf/scene/Node.h"
#include "pf/ui/WidgetCallbackHandler.h"

namespace pf {
class Sprite;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace pf

class FieldCard : public pf::Node, public LayoutNodeProtocol, public pf::ui::WidgetCallbackHandler {
public:
    static constexpr int kPictureTag = 3;
    static constexpr int kRangeTextTag = 7;
    static constexpr int kOtherTextTag = 6;
    static constexpr int kCardButtonTag = 505;
    // How far the texts move left when the range has no upper bound.
    static constexpr float kUnboundedShift = 30;

    // A new card, autoreleased; null on failure. Its reader calls it.
    static FieldCard* create();

    // The class name ("FieldCard").
    std::string getDescription() const override;
    // Finds the widgets; the card's face shrinks by 5 % while pressed and selects the room.
    void initAfterCreateNode() override;
    // Takes the room's id and bounds, its pictures (rooms 1 to 4) and its range text.
    void setData(const FieldConfig& room);
    // The card's face touchable or not.
    void setCardTouchEnable(bool enabled);
    // The press: the button sound, then the over-the-limit or not-enough message, or the
    // room's selection.
    void cardButtonPressed(pf::Ref* sender);

    const std::string& getFieldId() const { return fieldId_; }

    // One bound as shown: up to 1000 as it is, above as thousands followed by "k".
    static std::string boundText(int value);

private:
    pf::Sprite* picture_ = nullptr;
    pf::ui::Text* rangeText_ = nullptr;
    pf::ui::Button* cardButton_ = nullptr;
    std::string fieldId_;
    int maxGold_ = 0;
    int minGold_ = 0;
};
