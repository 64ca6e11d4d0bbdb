/*
 * Shows the agreement page and records the player's consent. Building the layout binds the panel
 * and the button, the end of the enter transition loads the page over the panel, and the button
 * stores the consent, announces it and closes the popup. The panel must be bound before loadUrl
 * runs, since it supplies the web view's size, position and parent.
 */
#include "Game/Web/AgreementLayer.h"

#include "Game/Web/WebLayer.h"
#include "Game/Widget/TaggedWidget.h"
#include "Model/User.h"
#include "Utils/Notifications.h"
#include "pf/base/Log.h"
#include "pf/event/EventDispatcher.h"
#include "pf/files/UserDefault.h"
#include "pf/scene/Director.h"
#include "pf/ui/Button.h"
#include "pf/ui/Layout.h"
#include "pf/ui/WebView.h"

namespace {

constexpr char kWebLayoutName[] = "WebLayout";
constexpr char kAgreedButtonName[] = "_agreedButton";
constexpr char kAgreementKey[] = "Agreement";
constexpr char kAgreementUrlKey[] = "AgreementUrl";

constexpr char kOwner[] = "AgreementLayer";

}  // namespace

AgreementLayer* AgreementLayer::create() { return pf::createAutoreleased<AgreementLayer>(); }

void AgreementLayer::initAfterCreateNode() {
    webLayout_ = findNamedWidget<pf::ui::Layout>(this, kWebLayoutName, kOwner);
    agreedButton_ = findNamedWidget<pf::ui::Button>(this, kAgreedButtonName, kOwner);
    if (agreedButton_)
        agreedButton_->addClickEventListener([this](pf::Ref* sender) { agreedButtonButtonPressed(sender); });
}

void AgreementLayer::onEnterTransitionDidFinish() {
    PopupUILayer::onEnterTransitionDidFinish();
    loadUrl(User::getStringByGlobalValues(kAgreementUrlKey));
}

pf::ui::WebView* AgreementLayer::loadUrl(const std::string& url) {
    // A missing panel and a panel without a parent end the same way: a log line and no web view.
    pf::Node* place = webLayout_ ? webLayout_->getParent() : nullptr;
    if (!place) {
        pf::log("AgreementLayer: no %s to show %s in", kWebLayoutName, url.c_str());
        return nullptr;
    }
    pf::ui::WebView* webView =
        WebLayer::createWebView(url, webLayout_->getContentSize(), pf::Vec2(0.5f, 0.5f), false);
    if (!webView) return nullptr;
    // The view becomes a sibling of the panel, so both positions are in the same parent's
    // coordinates and no conversion is needed.
    webView->setPosition(webLayout_->getPosition());
    place->addChild(webView);
    return webView;
}

void AgreementLayer::agreedButtonButtonPressed(pf::Ref* /*sender*/) {
    if (!getParent()) return;  // already closed
    auto* store = pf::UserDefault::getInstance();
    store->setIntegerForKey(kAgreementKey, 1);
    // Consent is flushed before the event goes out, so it is already stored when the listeners
    // run.
    store->flush();
    pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(NOTIFICATION_GETGLOBAL_FINISH);
    // Closing comes last, after the final use of this object.
    removeUI();
}
