#pragma once
// The auto-spin chooser of the machine HUD (the HUD's widget with tag 32): five buttons
// that start a series of 25, 50, 100, 200 or 1000 spins. The layout names each button's
// callback ("timesButton25", "timesButton50", "timesButton100", "timesButton200",
// "timesButtonUntilBonus"); which tag (22, 23, 24, 25, 148) carries which count is the
// layout's choice. The buttons are disabled from set-up until the HUD's show animation
// ends, and again from the end of its hide animation. Main thread only.
//
// Ownership: a child of the HUD's layout; the HUD it starts series on is its nearest
// GameUILayer ancestor.

#include <string>
#include <vector>

#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/scene/Node.h"
#include "pf/ui/WidgetCallbackHandler.h"

namespace pf::ui {
class Button;
}

class AutoScrollTimesNode : public pf::Node, public LayoutNodeProtocol, public pf::ui::WidgetCallbackHandler {
public:
    // The spins of the fifth button's series.
    static constexpr int kUntilBonusSpins = 1000;

    // A new chooser, autoreleased; null on failure. Its reader calls it.
    static AutoScrollTimesNode* create();

    // Finds the five buttons by tag and disables them.
    void initAfterCreateNode() override;
    // The handler of one of the five callback names; an empty callback for any other.
    pf::ui::Widget::ClickCallback onLocateClickCallback(const std::string& name) override;

    // Enables or disables the five buttons together (missing ones skipped).
    void setAllButtonEnable(bool enabled);
    // The five buttons found at set-up (null where the layout has none).
    const std::vector<pf::ui::Button*>& getButtons() const { return buttons_; }

private:
    // Button sound, auto-spin on, then a series of `count` spins on the HUD.
    void startSeries(int count);

    std::vector<pf::ui::Button*> buttons_;
};
