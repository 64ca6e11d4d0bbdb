#include "Game/Layer/HomeLayer.h"

#include "Utils/Notifications.h"
#include "Utils/WidgetUtils.h"
#include "pf/base/Log.h"
#include "pf/event/EventDispatcher.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/scene/Director.h"
#include "pf/ui/Helper.h"

namespace {

constexpr char kLayout[] = "HomeLayer.csb";

}  // namespace

HomeLayer* HomeLayer::create() { return pf::createAutoreleased<HomeLayer>(); }

HomeLayer* HomeLayer::createFromLayout() {
    auto* lobby = dynamic_cast<HomeLayer*>(pf::LayoutLoader::createNode(kLayout, csbNodeLoadCallback));
    if (!lobby) {
        pf::log("HomeLayer: %s did not build a HomeLayer", kLayout);
        return nullptr;
    }
    lobby->initAfterCreateNode();
    fitToWindowCentred(lobby);
    return lobby;
}

bool HomeLayer::init() {
    if (!pf::Layer::init()) return false;
    setName("HomeLayer");
    return true;
}

void HomeLayer::initAfterCreateNode() {
    pf::log("HomeLayer: lobby ready");
    pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(NOTIFICATION_LOBBY_READY);
}
