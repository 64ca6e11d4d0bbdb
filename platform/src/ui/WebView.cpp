/*
 * Records page requests and reports an outcome without rendering a page. loadURL lets a callback
 * veto the request, then queues report on the main thread, where an empty URL counts as failed and
 * another as finished.
 */
#include "pf/ui/WebView.h"

#include "pf/base/Log.h"
#include "pf/scene/Director.h"

namespace pf::ui {

WebView* WebView::create() { return createAutoreleased<WebView>(); }

bool WebView::init() { return Widget::init(); }

std::string WebView::getDescription() const { return "WebView"; }

void WebView::loadURL(const std::string& url) {
    url_ = url;
    requested_.push_back(url);
    if (shouldStart_) {
        const ShouldStartCallback callback = shouldStart_;
        // A vetoed URL stays recorded but gets no outcome.
        if (!callback(this, url)) return;
    }
    retain();  // released by the report
    Director::getInstance()->performOnMainThread([this, url] { report(url); });
}

void WebView::report(const std::string& url) {
    if (url.empty()) {
        log("webview: cannot load an empty URL");
        if (didFail_) didFail_(this, url);
    } else if (didFinish_) {
        didFinish_(this, url);
    }
    release();
}

Widget* WebView::createCloneInstance() { return WebView::create(); }

}  // namespace pf::ui
