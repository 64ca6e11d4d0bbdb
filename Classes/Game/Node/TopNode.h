#pragma once
// The top bar embedded in screens' layouts (in a machine: the HUD's widget with tag 868).
// This build has only the bar's node and the four operations the machine HUD calls; each
// of them changes nothing on screen yet and logs one line, so that play goes on. Its
// children come from the layout (the HUD finds the "_homeButton" below it). Main thread.

#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/scene/Node.h"
#include "pf/ui/WidgetCallbackHandler.h"

class TopNode : public pf::Node, public LayoutNodeProtocol, public pf::ui::WidgetCallbackHandler {
public:
    // A new bar node, autoreleased; null on failure. Its reader calls it.
    static TopNode* create();

    // Nothing to bind yet.
    void initAfterCreateNode() override {}

    // The bar's machine mode (once, from the HUD's set-up).
    void setIsInGame();
    // The free-spin panel with `count`, shown when free-spin mode begins.
    void showFreeSpin(int count);
    // The free-spin panel hidden when free-spin mode ends.
    void hideFreeSpin();
    // The free-spin count text (every HUD redraw).
    void setFreeCount(int count);
};
