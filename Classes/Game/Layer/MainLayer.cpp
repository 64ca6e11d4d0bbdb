/*
 * Creation and teardown of a bare layer, whose destructor unregisters whatever listeners still
 * target it.
 */
#include "Game/Layer/MainLayer.h"

#include "pf/event/EventDispatcher.h"
#include "pf/scene/Director.h"

MainLayer* MainLayer::create() { return pf::createAutoreleased<MainLayer>(); }

MainLayer::~MainLayer() {
    pf::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
}
