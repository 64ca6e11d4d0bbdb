#pragma once
// The last screen of a native pick game, "LittleGameResultLayer.csb": its finish button
// (tag 101) pays the total win times the machine's bet and ends the bonus game
// (NOTIFICATION_LITTLEGAME_FINISHED, a long long* valid during the dispatch; the reels
// and the bottom panel shown again; the little-game node emptied, this layer with it).
// Main thread only.

#include <string>

#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/scene/Layer.h"
#include "pf/ui/WidgetCallbackHandler.h"

class LittleGameResultLayer : public pf::Layer,
                              public LayoutNodeProtocol,
                              public pf::ui::WidgetCallbackHandler {
public:
    static constexpr int kFinishButtonTag = 101;

    // A new result layer, autoreleased; null on failure.
    static LittleGameResultLayer* create();

    // Binds the finish button (a missing one is logged).
    void initAfterCreateNode() override;
    // The layout binds no callbacks by name: empty for every name.
    pf::ui::Widget::ClickCallback onLocateClickCallback(const std::string& name) override;

    void setTotalWin(int win) { totalWin_ = win; }
    int getTotalWin() const { return totalWin_; }
    // The bound finish button, or null.
    pf::Node* getFinishButton() const { return finishButton_; }
    // Button sound, then the bonus ends with total win x bet.
    void finishButtonButtonPressed(pf::Ref* sender);

private:
    pf::Node* finishButton_ = nullptr;
    int totalWin_ = 0;
};
