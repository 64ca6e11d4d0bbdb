#pragma once
// A popup that shows a web page in the engine's web view below the layout's title bar.
// Its layout (built by the caller like any popup) has a "Close" button and the title bar
// node "top_11". Every navigation is allowed; page-loaded and load-failed reports are
// ignored. Main thread only.

#include <string>

#include "Game/Popup/PopupUILayer.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/ui/WidgetCallbackHandler.h"

namespace pf {
struct Size;
struct Vec2;
namespace ui {
class WebView;
}  // namespace ui
}  // namespace pf

class WebLayer : public PopupUILayer, public LayoutNodeProtocol, public pf::ui::WidgetCallbackHandler {
public:
    // Height kept free above the web view, below the title bar's position.
    static constexpr float kTitleBarHeight = 90;

    // A new popup (popup initialisation), autoreleased; null on failure. The layout
    // loader's reader calls it.
    static WebLayer* create();
    // A new web view of `size` anchored at `anchor` that allows every navigation, ignores
    // page-loaded and load-failed reports, starts loading `url` and then scales pages to
    // fit when `scalesPageToFit`; autoreleased, attached nowhere. Null when none can be made.
    static pf::ui::WebView* createWebView(const std::string& url, const pf::Size& size,
                                          const pf::Vec2& anchor, bool scalesPageToFit);

    // Binds the click of the button "Close" (searched anywhere below) to removeDialog();
    // a missing button is logged.
    void initAfterCreateNode() override;
    // The layout binds no callbacks by name: empty for every name.
    pf::ui::Widget::ClickCallback onLocateClickCallback(const std::string& name) override;

    // Adds, at once, a web view of (window width, window height - 90) anchored at its top
    // centre, placed at (window width / 2, y of "top_11" - 90) (the window height - 90
    // when the layout has no such node, logged), scaling pages to fit, loading `url`.
    // Returns the view (owned by this popup).
    pf::ui::WebView* loadUrl(const std::string& url);
    // Closes the popup (removeUI); a popup already closed is left alone.
    void removeDialog();
};
