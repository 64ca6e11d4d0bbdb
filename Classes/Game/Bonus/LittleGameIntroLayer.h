#pragma once
// The intro screen of a native pick game, built by the layout loader when a bonus
// script's layout contains it. Its layout names the click callback
// "startGameButtonPressed"; that press removes the intro. Swallows every touch beneath
// it. Main thread only.

#include <string>

#include "Game/Popup/SwallowTouchEventLayer.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/ui/WidgetCallbackHandler.h"

class LittleGameIntroLayer : public SwallowTouchEventLayer,
                             public LayoutNodeProtocol,
                             public pf::ui::WidgetCallbackHandler {
public:
    // A new intro, autoreleased; null on failure.
    static LittleGameIntroLayer* create();

    // Nothing to bind: the layout names its callback.
    void initAfterCreateNode() override {}
    // startGameButtonPressed for "startGameButtonPressed", empty for any other name.
    pf::ui::Widget::ClickCallback onLocateClickCallback(const std::string& name) override;

    // Button sound, then the intro leaves its parent with cleanup.
    void startGameButtonPressed(pf::Ref* sender);
};
