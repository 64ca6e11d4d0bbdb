#pragma once
// The behaviour shared by the big-win and the mega-win popups, which differ only in their
// Twin table (layout tags, armature, coin-shower place, rate-us draw). The HUD opens one
// like any popup (csbNodeLoadCallback, setAnchorAndPositionCenterForceLayout,
// initAfterCreateNode, showUI(true)) and then calls setGold with the win.
//
// Timing: the coin shower starts 0.2 s after initAfterCreateNode ("manygold"); setGold
// counts the gold label up over 2.6 s and plays the armature's "enter", then "idle"
// looping; the popup closes itself 10.0 s after the first movement end ("haha"), or at
// once by its home button, which also posts NOTIFICATION_STOP_AUTOSPIN. Leaving the stage
// cancels every timer and action, so a popup closed early never closes twice.
// Ownership: the running scene owns the popup while it is shown; the armature and the coin
// shower are its children. Main thread only.

#include <string>

#include "Game/Popup/PopupUILayer.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/base/Geometry.h"
#include "pf/graphics/ArmatureAnimation.h"
#include "pf/ui/WidgetCallbackHandler.h"

namespace pf {
class Armature;
namespace ui {
class Button;
class TextBMFont;
}  // namespace ui
}  // namespace pf

class WinCelebrationLayer : public PopupUILayer,
                            public LayoutNodeProtocol,
                            public pf::ui::WidgetCallbackHandler {
public:
    // What tells the two popups apart.
    struct Twin {
        int shareTag;             // share button
        int homeTag;              // home button
        int showerTag;            // node that receives the coin shower
        pf::Vec2 showerPosition;  // coin-shower position inside that node
        const char* armature;     // armature under "Particle/"
        bool rateUsDraw;          // the rate-us test also needs a 50 % draw
    };

    // Seconds from initAfterCreateNode to the coin shower, of the count-up, and from the
    // first movement end to the self-close.
    static constexpr float kShowerDelay = 0.2f;
    static constexpr float kCountSeconds = 2.6f;
    static constexpr float kCloseDelay = 10.0f;

    // A twin's own named movement callback.
    using MovementCallback = void (WinCelebrationLayer::*)(pf::Armature*, pf::MovementEventType,
                                                           const std::string&);

    WinCelebrationLayer(const Twin& twin, MovementCallback callback) : twin_(twin), callback_(callback) {}

    // The class name (BigWinLayer, MegaWinLayer).
    std::string getDescription() const override;
    // Base exit, then every timer cancelled and every action stopped.
    void onExit() override;
    // Binds the share (hidden when "WeChatControl" is 0) and home buttons, shows "0" on the
    // gold label and schedules the coin shower.
    void initAfterCreateNode() override;
    // The layouts bind no handler by name: an empty callback for every name.
    pf::ui::Widget::ClickCallback onLocateClickCallback(const std::string& name) override;

    // Starts the celebration of `win`: count-up from the label's number, the win sound,
    // the armature's "enter".
    void setGold(long long win);

    // Button sound, NOTIFICATION_STOP_AUTOSPIN, close.
    void homeButtonButtonPressed(pf::Ref* sender);
    // Opens the share screen over the popup.
    void shareButtonButtonPressed(pf::Ref* sender);

    // The bound widgets and the armature (null until found / created).
    pf::ui::TextBMFont* getGoldText() const { return goldText_; }
    pf::ui::Button* getHomeButton() const { return homeButton_; }
    pf::ui::Button* getShareButton() const { return shareButton_; }
    pf::Armature* getArmature() const { return armature_; }

protected:
    // The armature's movement callback of both twins: on complete and loop complete, the
    // rate-us test, the self-close timer (kept when pending) and "idle" after "enter".
    void onMovementEvent(pf::Armature* armature, pf::MovementEventType type, const std::string& movement);

private:
    void startCoinShower();
    // Whether the rate-us prompt would be due now (the outcome is only logged).
    bool isRateUsDue() const;

    Twin twin_;
    MovementCallback callback_;
    pf::ui::TextBMFont* goldText_ = nullptr;
    pf::ui::Button* homeButton_ = nullptr;
    pf::ui::Button* shareButton_ = nullptr;
    pf::Armature* armature_ = nullptr;
};
