#pragma once
// The lobby's main layer, root of "HomeLayer.csb". The login scene and the way back from a
// machine build it with the layout loader, call initAfterCreateNode(), size, centre and
// hand it to SceneManager::runLayer. This layer is the hand-over point only: it shows an
// empty lobby and announces that the lobby is ready. Main thread only.

#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/scene/Layer.h"
#include "pf/ui/WidgetCallbackHandler.h"

class HomeLayer : public pf::Layer, public LayoutNodeProtocol, public pf::ui::WidgetCallbackHandler {
public:
    // A new empty lobby layer (name "HomeLayer"), autoreleased; null on failure. The
    // layout's reader calls it.
    static HomeLayer* create();
    // Builds "HomeLayer.csb" with csbNodeLoadCallback, runs its initAfterCreateNode, gives
    // it the window's size, lays it out and centres it (anchor (0.5, 0.5)), ready for
    // SceneManager::runLayer; null (logged) when the layout does not build a HomeLayer.
    static HomeLayer* createFromLayout();
    bool init() override;
    // Builds the lobby from the player model: logs "HomeLayer: lobby ready" and posts
    // NOTIFICATION_LOBBY_READY (no user data) before returning. Reports no failure.
    void initAfterCreateNode() override;
};
