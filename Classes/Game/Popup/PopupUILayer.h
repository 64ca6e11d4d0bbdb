#pragma once
// Base of every modal screen. A popup has a dimmed, touch-swallowing backdrop beneath its
// layout's widgets (black, alpha 210), a pop-in animation, an optional close button
// named "CloseButton" in its layout, and a place in the UIStackManager while shown.
//
// Show protocol of every caller: build the layout with csbNodeLoadCallback, cast the
// root, setAnchorAndPositionCenterForceLayout(), initAfterCreateNode(), showUI(true),
// then hand the popup its data. Close only with removeUI().
//
// While the slot-machine scene held by GameUIGlobal runs, showUI posts
// "NOTIFICATION_SHOWUI_IN_GAMESCENE" after adding the popup and removeUI posts
// "NOTIFICATION_REMOVEUI_IN_GAMESCENE" before removing it (no user data).
// Main thread only.

#include "Game/Popup/SwallowTouchEventDelegate.h"
#include "pf/scene/Layer.h"

namespace pf {
class Ref;
namespace ui {
class Button;
}
}  // namespace pf

class SwallowTouchEventLayer;

class PopupUILayer : public pf::Layer, public SwallowTouchEventDelegate {
public:
    // Scale at which the pop-in starts; overshoot scale and the two phases' durations.
    static constexpr float kShowStartScale = 0.6f;
    static constexpr float kShowOvershootScale = 1.03f;
    static constexpr float kShowGrowSeconds = 0.16f;
    static constexpr float kShowSettleSeconds = 0.18f;

    PopupUILayer() = default;
    // The layer, then the backdrop: a SwallowTouchEventLayer of (0,0,0,210) added as the
    // first child, this popup its delegate.
    bool init() override;
    // Base entry; logs an assertion when the popup is not stacked (not shown through
    // showUI). Looks up "CloseButton" in the tree while not yet found; hides it when
    // hideCloseButton() was called, else binds its click to closeButtonPressed. Repeats
    // harmlessly on every entry.
    void onEnter() override;
    // Base exit; a popup still stacked (not closed through removeUI) logs an assertion
    // and is taken out of the stack, so the stack never keeps a popup that may be freed.
    void onExit() override;

    // A touch on the backdrop is simply eaten.
    void touchEventSwallow(pf::Touch* touch, pf::Event* event) override;
    // Plays the common button sound, then closes the popup with removeUI().
    virtual void closeButtonPressed(pf::Ref* sender);
    // Pops the popup from the UI stack, posts the removal event on the slot-machine
    // scene, then removes it from its parent with cleanup, which normally drops its last
    // reference (inside a touch or action callback it lives until the callback returns).
    // Overrides end by calling this.
    virtual void removeUI();
    // Hides the close button instead of binding it; takes effect at the next entry.
    virtual void hideCloseButton();

    // Pushes the popup on the UI stack with the running scene, adds it to that scene (at
    // its local z; it enters at once), posts the show event on the slot-machine scene,
    // then plays the pop-in when `animate`. No running scene, or a popup that already has
    // a parent: logs an error and does nothing.
    void showUI(bool animate);
    // True: backdrop alpha 0; false: the backdrop's default alpha (210). At once.
    void setBackTouchLayerAlpha(bool transparent);
    // True when the backdrop's alpha is 0.
    bool getBackTouchLayerIsTransparent() const;
    // Window-sized content, the widget layout pass over the tree now, anchor (0.5, 0.5)
    // honoured for position, placed at the window centre.
    void setAnchorAndPositionCenterForceLayout();
    // For trees built without the load callback: depth first, children (in child order)
    // before their parent, calls initAfterCreateNode on every LayoutNodeProtocol node of
    // the tree, `node` itself last. Null: nothing.
    static void initAfterCreateNodeForChildrenAndSelfLua(pf::Node* node);
    // Scale 0.6 now; from the next step, 1.03 with sine ease-out over 0.16 s, then 1.0 over
    // 0.18 s: the scale is exactly 1.0 from the step whose driven time reaches 0.34 s.
    void playShowAnimation();
    // No hide animation: does nothing.
    void playhideAnimation() {}

    // The backdrop (a child of this popup, owned by it).
    SwallowTouchEventLayer* getBackTouchLayer() const { return backTouchLayer_; }
    // The close button found in the tree, or null.
    pf::ui::Button* getCloseButton() const { return closeButton_; }

private:
    void bindCloseButton();

    SwallowTouchEventLayer* backTouchLayer_ = nullptr;
    pf::ui::Button* closeButton_ = nullptr;
    bool closeButtonHidden_ = false;
};
