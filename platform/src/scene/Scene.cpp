/*
 * Builds a window-sized root node whose anchor is ignored for placement, so its position sets its
 * origin corner rather than its centre.
 */
#include "pf/scene/Scene.h"

#include <cstdio>

#include "pf/scene/Director.h"

namespace pf {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

Scene::Scene() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    ignoreAnchorPointForPosition(true);
    setContentSize(Director::getInstance()->getWinSize());
}

std::string Scene::getDescription() const {
    char text[64];
    std::snprintf(text, sizeof text, "<Scene | Tag = %d>", getTag());
    return text;
}

}  // namespace pf
