/*
 * Creates sprites from an image file, a sprite frame or a frame name, passing createWith a lambda
 * that returns the matching init call's result. Where cap insets are given, they are stored before
 * that call.
 */
#include "pf/graphics/Scale9Sprite.h"

namespace pf::ui {

Scale9Sprite* Scale9Sprite::create() { return createAutoreleased<Scale9Sprite>(); }

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    return createWith<Scale9Sprite>([&](Scale9Sprite* s) { return s->initWithFile(file); });
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    return createWith<Scale9Sprite>([&](Scale9Sprite* s) {
        s->setCapInsets(capInsets);
        // Only the size decides: a zero-sized rect means the whole file, whatever its origin.
        return rect.size == Size::ZERO ? s->initWithFile(file) : s->initWithFile(file, rect);
    });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return createWith<Scale9Sprite>([&](Scale9Sprite* s) {
        s->setCapInsets(capInsets);
        return s->initWithSpriteFrame(frame);
    });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    return createWith<Scale9Sprite>([&](Scale9Sprite* s) {
        s->setCapInsets(capInsets);
        return s->initWithSpriteFrameName(name);
    });
}

}  // namespace pf::ui
