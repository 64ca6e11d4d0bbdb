/*
 * Opens a web page under the layout's title bar and closes when the "Close" button is clicked.
 * createWebView builds and starts an unattached view, which AgreementLayer uses as well; loadUrl
 * sizes it to the window, places it and adds it to this popup.
 */
#include "Game/Web/WebLayer.h"

#include "Game/Widget/TaggedWidget.h"
#include "pf/base/Log.h"
#include "pf/scene/Director.h"
#include "pf/ui/Button.h"
#include "pf/ui/WebView.h"

namespace {

constexpr const char* kCloseButtonName = "Close";
constexpr const char* kTitleBarName = "top_11";

}  // namespace

WebLayer* WebLayer::create() { return pf::createAutoreleased<WebLayer>(); }

void WebLayer::initAfterCreateNode() {
    auto* close = findNamedWidget<pf::ui::Button>(this, kCloseButtonName, "WebLayer");
    if (!close) return;
    close->addClickEventListener([this](pf::Ref*) { removeDialog(); });
}

pf::ui::WebView* WebLayer::createWebView(const std::string& url, const pf::Size& size, const pf::Vec2& anchor,
                                         bool scalesPageToFit) {
    pf::ui::WebView* webView = pf::ui::WebView::create();
    if (!webView) return nullptr;
    webView->setContentSize(size);
    webView->setAnchorPoint(anchor);
    // Returning true lets the navigation go ahead.
    webView->setOnShouldStartLoading([](pf::ui::WebView*, const std::string&) { return true; });
    webView->setOnDidFinishLoading([](pf::ui::WebView*, const std::string&) {});
    webView->setOnDidFailLoading([](pf::ui::WebView*, const std::string&) {});
    // The callbacks are set before loading starts, so they already apply to the first page.
    webView->loadURL(url);
    webView->setScalesPageToFit(scalesPageToFit);
    return webView;
}

pf::ui::Widget::ClickCallback WebLayer::onLocateClickCallback(const std::string& name) {
    (void)name;
    return nullptr;
}

pf::ui::WebView* WebLayer::loadUrl(const std::string& url) {
    const pf::Size window = pf::Director::getInstance()->getWinSize();
    // In a window 640 wide and 1136 high the view is 640 by 1046. With "top_11" at y 1136 its top
    // edge lies at 1046, so it reaches down to 0.
    pf::ui::WebView* webView = createWebView(url, pf::Size(window.width, window.height - kTitleBarHeight),
                                             pf::Vec2(0.5f, 1.0f), true);
    if (!webView) return nullptr;

    float titleY = window.height;
    if (pf::Node* title = pf::findDescendantByName(this, kTitleBarName)) {
        titleY = title->getPositionY();
    } else {
        pf::log("WebLayer: the layout has no node %s", kTitleBarName);
    }
    webView->setPosition(pf::Vec2(window.width / 2, titleY - kTitleBarHeight));
    addChild(webView);
    return webView;
}

void WebLayer::removeDialog() {
    // A second click after closing must not run removeUI again.
    if (!getParent()) return;
    removeUI();
}
