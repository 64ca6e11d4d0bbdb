/*
 * Turns touches on the layer into delegate calls through a one-by-one listener that lives with the
 * layer. The delegate is looked up at each touch, so it may be set, changed or cleared after init.
 * The backdrop is only drawn; claiming a touch does not depend on it.
 */
#include "Game/Popup/SwallowTouchEventLayer.h"

#include "Game/Popup/SwallowTouchEventDelegate.h"
#include "pf/base/Log.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/EventListenerTouchOneByOne.h"
#include "pf/scene/Director.h"
#include "pf/scene/LayerColor.h"

SwallowTouchEventLayer* SwallowTouchEventLayer::create() {
    return pf::createAutoreleased<SwallowTouchEventLayer>();
}

bool SwallowTouchEventLayer::init() {
    if (!pf::Layer::init()) return false;
    auto* listener = pf::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](pf::Touch* touch, pf::Event* event) {
        if (delegate_) delegate_->touchEventBegan(touch, event);
        // Claiming is what brings the matching onTouchEnded and makes swallowing take effect, so
        // it does not depend on a delegate.
        return true;
    };
    listener->onTouchEnded = [this](pf::Touch* touch, pf::Event* event) {
        if (delegate_) delegate_->touchEventSwallow(touch, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void SwallowTouchEventLayer::addBGLayerColor(const pf::Color4B& color) {
    // The old backdrop goes before the pointer is overwritten; otherwise both would be drawn.
    if (backdrop_) backdrop_->removeFromParent();
    defaultAlpha_ = color.a;
    const pf::Size win = pf::Director::getInstance()->getWinSize();
    backdrop_ = pf::LayerColor::create(color, win.width * 3, win.height * 3);
    backdrop_->ignoreAnchorPointForPosition(false);
    backdrop_->setAnchorPoint(pf::Vec2(0.5f, 0.5f));
    // A 100-wide window gets a 300-wide backdrop spanning x from -100 to 200.
    backdrop_->setPosition(pf::Vec2(win.width / 2, win.height / 2));
    addChild(backdrop_);
}

void SwallowTouchEventLayer::setBackgroundAlpha(std::uint8_t alpha) {
    if (!backdrop_) {
        pf::log("SwallowTouchEventLayer::setBackgroundAlpha: no backdrop colour, alpha %d ignored", alpha);
        return;
    }
    backdrop_->setOpacity(alpha);
}

std::uint8_t SwallowTouchEventLayer::getBackgroundAlpha() const {
    return backdrop_ ? backdrop_->getOpacity() : 0;
}
