#include "Game/Layer/HomeLayer.h"

#include "Utils/Notifications.h"
#include "pf/base/Log.h"
#include "pf/event/EventDispatcher.h"
#include "pf/scene/Director.h"

HomeLayer* HomeLayer::create() { return pf::createAutoreleased<HomeLayer>(); }

bool HomeLayer::init() {
    if (!pf::Layer::init()) return false;
    setName("HomeLayer");
    return true;
}

void HomeLayer::initAfterCreateNode() {
    pf::log("HomeLayer: lobby ready");
    pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(NOTIFICATION_LOBBY_READY);
}
