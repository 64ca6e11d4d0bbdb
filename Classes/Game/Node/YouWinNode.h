#pragma once
// The small counter inside the machine HUD that counts up an ordinary win, root of
// "YouWinNode.csb" with its bitmap-font win label tagged 700. The HUD builds it at set-up
// and calls setGold from addTotalWin.
//
// Timing: setGold counts from 0 to the win over 1.0 s, whatever the label showed.
// Ownership: the HUD's small-win parent owns it. Main thread only.

#include <string>

#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/scene/Node.h"

namespace pf::ui {
class TextBMFont;
}

class YouWinNode : public pf::Node, public LayoutNodeProtocol {
public:
    // Seconds of the count-up.
    static constexpr float kCountSeconds = 1.0f;

    // A new node, autoreleased; null on failure. Its reader calls it.
    static YouWinNode* create();

    // The class name, "YouWinNode".
    std::string getDescription() const override;
    // Finds the win label (logged when missing).
    void initAfterCreateNode() override;
    // Counts the label from 0 up to `win`, with thousands separators.
    void setGold(long long win);

    pf::ui::TextBMFont* getWinText() const { return winText_; }

private:
    pf::ui::TextBMFont* winText_ = nullptr;
};
