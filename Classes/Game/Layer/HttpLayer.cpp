/*
 * Turns one answer, from the server or from an entry function, into an open popup. Entering the
 * stage starts the request or the entry function, and both answer handlers meet in openPopup,
 * passing just their log positions and a callback that delivers the data. One of the init methods
 * must run first, because the stored values are read on entering.
 */
#include "Game/Layer/HttpLayer.h"

#include <new>

#include "Game/Popup/PopupUILayer.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/base/Log.h"
#include "pf/loader/LayoutLoader.h"

namespace {

constexpr char kSourceFile[] = "Classes/Game/Layer/HttpLayer";

}  // namespace

HttpLayer* HttpLayer::createWithUrl(const std::string& url, const std::string& params,
                                    const std::string& csbName) {
    // Allocation failure gives null instead of throwing, and deleting null does nothing, so one
    // exit serves both failures.
    auto* layer = new (std::nothrow) HttpLayer();
    if (layer && layer->initWithUrl(url, params, csbName)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool HttpLayer::initWithUrl(const std::string& url, const std::string& params, const std::string& csbName) {
    if (!pf::Layer::init()) return false;
    url_ = url;
    params_ = params;
    csbName_ = csbName;
    return true;
}

bool HttpLayer::initWithFunction(EntryFunction entry, const std::string& csbName) {
    if (!pf::Layer::init()) return false;
    entryFunction_ = std::move(entry);
    csbName_ = csbName;
    return true;
}

void HttpLayer::onEnterTransitionDidFinish() {
    pf::Layer::onEnterTransitionDidFinish();
    if (entryFunction_) {
        entryFunction_(this);
        return;
    }
    requestUrl();
}

void HttpLayer::requestUrl() { sendHttpMessageWhileShowHUD(url_, params_, true, true, 0); }

void HttpLayer::handleHttpMessage(pf::net::HttpClient* client, pf::net::HttpResponse* response,
                                  const rapidjson::Value& reply, const std::string& tag) {
    if (tag != url_) return;
    // Capturing by reference works because openPopup calls the lambda before it returns; kept for
    // later, it would dangle.
    openPopup({"handleHttpMessage", 53, 57, 62},
              [&](HttpMessageHandler* popup) { popup->handleHttpMessage(client, response, reply, tag); });
}

void HttpLayer::handleFacebookMessage(void* data) {
    openPopup({"handleFacebookMessage", 73, 77, 81},
              [data](HttpMessageHandler* popup) { popup->handleFacebookMessage(data); });
}

void HttpLayer::openPopup(const CastSite& site, const std::function<void(HttpMessageHandler*)>& deliver) {
    pf::Node* root = pf::LayoutLoader::createNode(csbName_, csbNodeLoadCallback);
    // A null root makes all three casts null and takes the first log branch. Only the first failed
    // check is logged: a server-reply root lacking both PopupUILayer and HttpMessageHandler
    // reports 57, not 62.
    auto* protocol = dynamic_cast<LayoutNodeProtocol*>(root);
    auto* popup = dynamic_cast<PopupUILayer*>(root);
    auto* handler = dynamic_cast<HttpMessageHandler*>(root);
    if (!protocol)
        pf::logAssert(kSourceFile, site.function, site.protocolLine, "class need extend LayoutNodeProtocol");
    else if (!popup)
        pf::logAssert(kSourceFile, site.function, site.popupLine, "class need extend PopupUILayer");
    else if (!handler)
        pf::logAssert(kSourceFile, site.function, site.handlerLine, "class need extend HttpMessageHandler");
    if (protocol && popup && handler) {
        // Set-up precedes delivery so the handler meets an initialised popup, and showing comes
        // last so it appears after receiving its data.
        protocol->initAfterCreateNode();
        popup->setAnchorAndPositionCenterForceLayout();
        deliver(handler);
        popup->showUI(true);
    }
    // Last statement: this may drop the layer's last reference.
    removeFromParentAndCleanup(true);
}
