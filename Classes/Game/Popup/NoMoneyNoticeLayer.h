#pragma once
// A popup telling the player that the gold is not enough, root of "NoMoneyNoticeLayer.csb",
// whose go button (tag 357) opens the shop. No screen of the game opens it; layouts and
// scripts that use it do (its reader creates it). Shown like every popup.
//
// Ownership: the running scene owns it while shown; the shop's fetch layer goes to the
// popup's parent, so the shop opens after the notice has closed. Main thread only.

#include "Game/Popup/PopupUILayer.h"
#include "Game/Widget/LayoutNodeProtocol.h"

namespace pf::ui {
class Button;
}

class NoMoneyNoticeLayer : public PopupUILayer, public LayoutNodeProtocol {
public:
    // A new popup, autoreleased; null on failure. Its reader calls it.
    static NoMoneyNoticeLayer* create();

    // Finds the go button and binds it.
    void initAfterCreateNode() override;
    // Adds the shop's fetch layer ("api/shopitem", "ShopLayer.csb") to the popup's parent,
    // then closes the popup.
    void goButtonButtonPressed(pf::Ref* sender);

    pf::ui::Button* getGoButton() const { return goButton_; }

private:
    pf::ui::Button* goButton_ = nullptr;
};
