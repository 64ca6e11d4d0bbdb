#pragma once
// The game's logo: plays the looping animation of its layout "LogoNode.csb". Built by the
// layout loader (its reader, "LogoNodeReader"); its layout binds no button callbacks (the
// lookup answers empty for every name). Main thread only.

#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/scene/Node.h"
#include "pf/ui/WidgetCallbackHandler.h"

class LogoNode : public pf::Node, public LayoutNodeProtocol, public pf::ui::WidgetCallbackHandler {
public:
    // An empty logo node, autoreleased; null when initialisation fails.
    static LogoNode* create();

    // Runs a new timeline of "LogoNode.csb" on the node, playing from frame 0 in a loop;
    // the first frame advances in the next step while the node is running.
    void initAfterCreateNode() override;
};
