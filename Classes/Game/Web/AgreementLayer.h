#pragma once
// The user-agreement page, built by its reader wherever a layout names the class (the
// game's own is "AgreementLayer.csb"): the server's page "AgreementUrl" (a global value)
// in a web view over the panel "WebLayout", and the button "_agreedButton" that records
// the player's consent ("Agreement" = 1 in the settings store) and tells the login scene,
// as when the server's global values have arrived, with "NOTIFICATION_GETGLOBAL_FINISH".
// Every navigation inside the page is allowed; finished and failed loads are ignored.
//
// Timing: the page loads when the popup has finished entering the scene.
// Ownership: the running scene owns it while shown; the web view belongs to the layout
// tree (a sibling of "WebLayout"); the members point into that tree. Main thread only.

#include <string>

#include "Game/Popup/PopupUILayer.h"
#include "Game/Widget/LayoutNodeProtocol.h"

namespace pf::ui {
class Button;
class Layout;
class WebView;
}  // namespace pf::ui

class AgreementLayer : public PopupUILayer, public LayoutNodeProtocol {
public:
    // A new popup, autoreleased; null on failure. Its reader calls it.
    static AgreementLayer* create();

    // The base's handling, then loadUrl with the global value "AgreementUrl" (empty when
    // the server sent none).
    void onEnterTransitionDidFinish() override;
    // Finds "WebLayout" and "_agreedButton" by name (a missing one is logged and left out)
    // and binds the button.
    void initAfterCreateNode() override;

    // A new web view with the content size and position of "WebLayout", anchor (0.5, 0.5),
    // no page scaling, added to the panel's parent, loading `url`; the view, or null
    // (logged) when the layout has no panel.
    pf::ui::WebView* loadUrl(const std::string& url);
    // No sound: stores the int 1 under "Agreement", flushes the store, posts
    // "NOTIFICATION_GETGLOBAL_FINISH" without user data and closes the page; a page
    // already closed does nothing.
    void agreedButtonButtonPressed(pf::Ref* sender);

    // The bound widgets (null when missing from the layout).
    pf::ui::Button* getAgreedButton() const { return agreedButton_; }
    pf::ui::Layout* getWebLayout() const { return webLayout_; }

private:
    pf::ui::Button* agreedButton_ = nullptr;
    pf::ui::Layout* webLayout_ = nullptr;
};
