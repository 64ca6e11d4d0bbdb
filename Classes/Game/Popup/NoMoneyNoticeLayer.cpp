/*
 * Wires the go button so that a press puts the shop's fetch layer in the notice's place.
 */
#include "Game/Popup/NoMoneyNoticeLayer.h"

#include "Game/Layer/HttpLayer.h"
#include "Net/ServerAddress.h"
#include "pf/base/Log.h"
#include "pf/ui/Button.h"
#include "pf/ui/Helper.h"

namespace {

constexpr int kGoButtonTag = 357;

}  // namespace

NoMoneyNoticeLayer* NoMoneyNoticeLayer::create() { return pf::createAutoreleased<NoMoneyNoticeLayer>(); }

void NoMoneyNoticeLayer::initAfterCreateNode() {
    goButton_ = dynamic_cast<pf::ui::Button*>(pf::ui::Helper::seekWidgetByTag(this, kGoButtonTag));
    if (!goButton_) {
        pf::log("NoMoneyNoticeLayer: no go button with tag %d", kGoButtonTag);
        return;
    }
    goButton_->addClickEventListener([this](pf::Ref* sender) { goButtonButtonPressed(sender); });
}

void NoMoneyNoticeLayer::goButtonButtonPressed(pf::Ref* /*sender*/) {
    // The parent is read before removeUI detaches the popup. It is null after an earlier press, so
    // no second shop is added.
    pf::Node* parent = getParent();
    if (!parent) return;  // already closed
    // When the fetch layer cannot be created, the notice still closes.
    if (HttpLayer* shop = HttpLayer::createWithUrl(getCommandURL("shopitem"), "", "ShopLayer.csb"))
        parent->addChild(shop);
    removeUI();
}
