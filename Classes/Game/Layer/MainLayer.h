#pragma once
// The plain layer meant for the root of "Tessivo/MainLayer.csb" (MainScene): no logic of
// its own. Its destructor removes the listeners registered for it. Main thread only.

#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/scene/Layer.h"
#include "pf/ui/WidgetCallbackHandler.h"

class MainLayer : public pf::Layer, public LayoutNodeProtocol, public pf::ui::WidgetCallbackHandler {
public:
    // A new layer, autoreleased; null on failure.
    static MainLayer* create();
    ~MainLayer() override;
    // Nothing to bind.
    void initAfterCreateNode() override {}
};
