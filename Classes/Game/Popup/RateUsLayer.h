#pragma once
// The prompt that asks the player to rate the app in the store, built by its reader
// wherever a layout names the class (the game's own is "RateUsLayer.csb"). Building it
// records today as the day the prompt was last shown; its rate button (tag 125) opens the
// AppInfo "RateUsUrl", marks the running app version as rated and closes the prompt. The
// rate-us switch of AppInfo is the opener's to consult, not the prompt's.
//
// Ownership: the running scene owns it while shown; the button member points into its
// own layout tree. Main thread only.

#include <string>

#include "Game/Popup/PopupUILayer.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/ui/WidgetCallbackHandler.h"

namespace pf::ui {
class Button;
}

class RateUsLayer : public PopupUILayer, public LayoutNodeProtocol, public pf::ui::WidgetCallbackHandler {
public:
    // A new popup, autoreleased; null on failure. Its reader calls it.
    static RateUsLayer* create();
    // "RateUsLayer".
    std::string getDescription() const override;

    // Binds the rate button (a missing one is logged) and gives its title the common
    // shadow, then stores today's date text as the last shown day and flushes the store.
    void initAfterCreateNode() override;
    // The layout binds no handler by name: an empty callback for every name.
    pf::ui::Widget::ClickCallback onLocateClickCallback(const std::string& name) override;

    // No sound: opens the store page, marks this app version rated (flushed) and closes.
    void rateButtonButtonPressed(pf::Ref* sender);

    pf::ui::Button* getRateButton() const { return rateButton_; }

private:
    pf::ui::Button* rateButton_ = nullptr;
};
