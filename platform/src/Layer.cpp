/*
 * Builds a node of the window's size. The size is read from the director in the constructor, so
 * the director must know it by then.
 */
#include "pf/Layer.h"

#include <cstdio>

#include "pf/Director.h"

namespace pf {

Layer* Layer::create() { return createAutoreleased<Layer>(); }

Layer::Layer() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    ignoreAnchorPointForPosition(true);
    setContentSize(Director::getInstance()->getWinSize());
}

std::string Layer::getDescription() const {
    char text[64];
    std::snprintf(text, sizeof text, "<Layer | Tag = %d>", getTag());
    return text;
}

}  // namespace pf
