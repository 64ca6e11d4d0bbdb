#pragma once
// An information popup about removing a machine's download, built by its reader wherever
// a layout names the class (the game's own is "RemoveGameInfo.csb"). It has no behaviour
// of its own: the popup base's "CloseButton" closes it.
//
// Ownership: the running scene owns it while shown. Main thread only.

#include <string>

#include "Game/Popup/PopupUILayer.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/ui/WidgetCallbackHandler.h"

class RemoveGameInfo : public PopupUILayer, public LayoutNodeProtocol, public pf::ui::WidgetCallbackHandler {
public:
    // A new popup, autoreleased; null on failure. Its reader calls it.
    static RemoveGameInfo* create();

    // Nothing to bind.
    void initAfterCreateNode() override {}
    // The layout binds no handler by name: an empty callback for every name.
    pf::ui::Widget::ClickCallback onLocateClickCallback(const std::string& name) override;
};
