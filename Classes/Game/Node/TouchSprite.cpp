/*
 * Makes a sprite act as a button: a touch that begins on the visible sprite is claimed, and its
 * end calls the stored callback.
 */
#include "Game/Node/TouchSprite.h"

#include "pf/event/EventDispatcher.h"
#include "pf/event/EventListenerTouchOneByOne.h"
#include "pf/event/Touch.h"

TouchSprite* TouchSprite::create(const std::string& file) {
    return createWith<TouchSprite>([&file](TouchSprite* sprite) { return sprite->initWithFile(file); });
}

void TouchSprite::addClickEventListener(ClickCallback callback) {
    clickCallback_ = std::move(callback);
    addEvents();
}

void TouchSprite::addEvents() {
    auto* listener = pf::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](pf::Touch* touch, pf::Event*) {
        return isTouchInside(touch->getLocation());
    };
    listener->onTouchEnded = [this](pf::Touch*, pf::Event*) {
        // The member is read when the touch ends, so addEvents also works with no callback stored:
        // touches are then swallowed and nothing is called.
        if (clickCallback_) clickCallback_(this);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

bool TouchSprite::isTouchInside(const pf::Vec2& worldPoint) const {
    if (!isShownWithAncestors()) return false;
    // The bounding box is in the parent's coordinates, so the point is converted to the parent's
    // space, not to the sprite's own.
    const pf::Vec2 point = getParent() ? getParent()->convertToNodeSpace(worldPoint) : worldPoint;
    return getBoundingBox().containsPoint(point);
}

bool TouchSprite::isShownWithAncestors() const {
    for (const pf::Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}
