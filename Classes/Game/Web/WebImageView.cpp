/*
 * Shows a placeholder and swaps in a remote picture once it is on disk. A request registers a
 * listener for the event named after its URL and then starts the download; the event carries the
 * local path back to imageDownloadFinish. listener_ is the shared state: non-null means a report
 * is still awaited.
 */
#include "Game/Web/WebImageView.h"

#include <utility>

#include "Manager/ImageDownloadManager.h"
#include "pf/base/Log.h"
#include "pf/event/EventCustom.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/EventListenerCustom.h"

WebImageView* WebImageView::create() { return pf::createAutoreleased<WebImageView>(); }

// The listener's callback captures this view, so it must not outlive it.
WebImageView::~WebImageView() { removeListener(); }

bool WebImageView::init() {
    if (!ImageView::init()) return false;
    ignoreContentAdaptWithSize(true);
    return true;
}

std::string WebImageView::getDescription() const { return "WebImageView"; }

void WebImageView::loadWebImageWithUrl(std::string url, std::string name, std::string placeholder) {
    if (!placeholder.empty()) loadTexture(placeholder);
    // An early return leaves any earlier request and its listener untouched.
    if (url.empty() || name.empty()) return;
    url_ = std::move(url);
    // Without this, a late report for the previous URL could replace the newer picture.
    removeListener();
    listener_ =
        pf::EventListenerCustom::create(ImageDownloadManager::eventNameForUrl(url_),
                                        [this](pf::EventCustom* event) { imageDownloadFinish(event); });
    // Registration precedes the request so that no report can be missed.
    getEventDispatcher()->addEventListenerWithFixedPriority(listener_, kListenerPriority);
    ImageDownloadManager::getInstance()->downloadImage(url_, std::move(name));
}

void WebImageView::imageDownloadFinish(pf::EventCustom* event) {
    const auto* path = event ? static_cast<const std::string*>(event->getUserData()) : nullptr;
    if (!path || path->empty()) {
        pf::log("url = %s download failed", url_.c_str());
        return;
    }
    loadTexture(*path);
    // Removed last, because the callback now running belongs to this listener.
    removeListener();
}

pf::ui::Widget* WebImageView::createCloneInstance() { return WebImageView::create(); }

void WebImageView::copyClonedWidgetChildren(pf::ui::Widget* model) {
    ImageView::copyClonedWidgetChildren(model);
    initAfterCreateNode();
}

void WebImageView::removeListener() {
    if (!listener_) return;
    getEventDispatcher()->removeEventListener(listener_);
    listener_ = nullptr;
}
