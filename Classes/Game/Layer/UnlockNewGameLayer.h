#pragma once
// The popup that announces a slot machine unlocked by the level just reached, root of
// "UnlockNewGameLayer.csb"; the level-up popup opens one per open machine of the new
// level. It shows the machine's icon; "GOTO" leaves the machine for the lobby on the
// unlocked machine's page, "CONTINUE" closes it.
//
// Timing: during auto-spin or free spins of the running machine it closes itself
// kAutoCloseSeconds after setUnlockSceneID, unless a button came first. Outside a machine
// it never closes itself, and "GOTO" only closes it. Main thread only.

#include <string>

#include "Game/Popup/PopupUILayer.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/ui/WidgetCallbackHandler.h"

namespace pf {
class Sprite;
namespace ui {
class Button;
}
}  // namespace pf

class UnlockNewGameLayer : public PopupUILayer,
                           public LayoutNodeProtocol,
                           public pf::ui::WidgetCallbackHandler {
public:
    static constexpr const char* kLayout = "UnlockNewGameLayer.csb";
    static constexpr float kAutoCloseSeconds = 5.0f;

    // A new popup, autoreleased; null on failure. Its reader calls it.
    static UnlockNewGameLayer* create();
    // The popup-opening sequence over its layout; null (logged) when it builds none.
    static UnlockNewGameLayer* open();

    // The class name ("UnlockNewGameLayer").
    std::string getDescription() const override;
    // Binds the icon and the two buttons, titles them, plays the unlock sound.
    void initAfterCreateNode() override;
    // Every lookup answers empty: handlers are bound in code.
    pf::ui::Widget::ClickCallback onLocateClickCallback(const std::string& name) override;

    // Fills the popup for machine `sceneId` at position `index` of the player's machine
    // list, and starts the automatic close during auto-spin or free spins.
    void setUnlockSceneID(int sceneId, int index);
    // "GOTO": lobby page index / 3, then back to the lobby through the loading scene.
    void playButtonPressed(pf::Ref* sender);
    // "CONTINUE" and the automatic close.
    void continueButtonPressed(pf::Ref* sender);

    int getIndex() const { return index_; }
    pf::ui::Button* getGoButton() const { return goButton_; }
    pf::ui::Button* getContinueButton() const { return continueButton_; }

private:
    int index_ = 0;
    pf::Sprite* icon_ = nullptr;
    pf::ui::Button* goButton_ = nullptr;
    pf::ui::Button* continueButton_ = nullptr;
};
