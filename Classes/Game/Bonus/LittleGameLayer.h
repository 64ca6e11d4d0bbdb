#pragma once
// One round of a native pick game, built by the layout loader when a bonus script's
// layout contains it (rounds "LittleGame%d.csb" follow each other). The sprites to pick,
// the win text and the round come from whoever fills the layer: the library itself
// fills none of them and leaves the outcome operations empty. Swallows every touch
// beneath it. Main thread only.

#include <string>
#include <vector>

#include "Game/Popup/SwallowTouchEventLayer.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "Model/Config/LittleGameConfig.h"
#include "pf/ui/WidgetCallbackHandler.h"

namespace pf {
class Sprite;
namespace ui {
class Text;
}
}  // namespace pf

class LittleGameLayer : public SwallowTouchEventLayer,
                        public LayoutNodeProtocol,
                        public pf::ui::WidgetCallbackHandler {
public:
    // The round layout, with the round index for %d.
    static constexpr const char* kRoundLayout = "LittleGame%d.csb";
    static constexpr const char* kResultLayout = "LittleGameResultLayer.csb";
    // The win selectSuccess is told of for every newly opened sprite.
    static constexpr int kPickWin = 50;

    // A new round, autoreleased; null on failure.
    static LittleGameLayer* create();

    void initAfterCreateNode() override {}
    // The layout binds no callbacks by name: empty for every name.
    pf::ui::Widget::ClickCallback onLocateClickCallback(const std::string& name) override;

    // The outcome operations: nothing.
    void setLittleGameRoundIndex(int /*round*/, int /*win*/) {}
    void selectSuccess(int /*win*/, pf::Sprite* /*sprite*/, pf::Node* /*node*/) {}
    void selectFailed(pf::Sprite* /*sprite*/, pf::Node* /*node*/) {}
    void noneSelected(pf::Sprite* /*sprite*/, pf::Node* /*node*/) {}

    // A sprite not opened yet joins the opened ones and selectSuccess(kPickWin) follows;
    // an opened one is ignored.
    void spritePressed(pf::Sprite* sprite, pf::Node* node);
    // Once every pickable sprite is opened: the next round's layout when it exists
    // (centred, given the round and the win text's number, added to the little-game node,
    // this round removed), otherwise the result layer with the win text's number.
    void checkIfAllSpriteOpened();

    // Filled by the layer's owner; the layer does not own the sprites or the text.
    std::vector<pf::Sprite*>& pickableSprites() { return pickable_; }
    const std::vector<pf::Sprite*>& openedSprites() const { return opened_; }
    void setWinText(pf::ui::Text* text) { winText_ = text; }
    int getRoundIndex() const { return roundIndex_; }
    const LittleGameConfig& getConfig() const { return config_; }

private:
    // The decimal number the win text shows; 0 without one.
    int shownWin() const;
    void openNextRound(const std::string& layout, int next);
    void openResult();

    LittleGameConfig config_;
    std::vector<pf::Sprite*> pickable_;
    std::vector<pf::Sprite*> opened_;
    pf::ui::Text* winText_ = nullptr;
    int roundIndex_ = 0;
};
