/*
 * Builds a window-sized node that can forward key events to its own onKeyPressed and
 * onKeyReleased. The keyboard listener exists only between enabling and disabling, and the layer
 * owns one reference to it for that time.
 */
#include "pf/scene/Layer.h"

#include <cstdio>

#include "pf/event/EventDispatcher.h"
#include "pf/event/EventListenerKeyboard.h"
#include "pf/scene/Director.h"

namespace pf {

Layer* Layer::create() { return createAutoreleased<Layer>(); }

Layer::Layer() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    ignoreAnchorPointForPosition(true);
    setContentSize(Director::getInstance()->getWinSize());
}

Layer::~Layer() {
    if (keyboardListener_) keyboardListener_->release();
}

void Layer::setKeyboardEnabled(bool enabled) {
    // Without this return, enabling twice would overwrite the retained pointer and leave the first
    // listener registered.
    if (enabled == isKeyboardEnabled()) return;
    if (!enabled) {
        getEventDispatcher()->removeEventListener(keyboardListener_);
        keyboardListener_->release();
        keyboardListener_ = nullptr;
        return;
    }
    keyboardListener_ = EventListenerKeyboard::create();
    // This reference keeps the stored pointer valid for the later removal; it is given back on
    // disable or in the destructor.
    keyboardListener_->retain();
    keyboardListener_->onKeyPressed = [this](KeyCode code, Event* event) {
        onKeyPressed(static_cast<int>(code), event);
    };
    keyboardListener_->onKeyReleased = [this](KeyCode code, Event* event) {
        onKeyReleased(static_cast<int>(code), event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyboardListener_, this);
}

std::string Layer::getDescription() const {
    char text[64];
    std::snprintf(text, sizeof text, "<Layer | Tag = %d>", getTag());
    return text;
}

}  // namespace pf
