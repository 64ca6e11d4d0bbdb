#pragma once
// A sprite with a click callback. Main thread only.
//
// A touch that begins inside the sprite's bounding box, while the sprite and all its
// ancestors are visible, is claimed and swallowed; its end calls the click callback with
// the sprite, during the injected touch. The listener waits while the sprite is not in
// the running scene and ends with the sprite.

#include <functional>
#include <string>

#include "pf/graphics/Sprite.h"

class TouchSprite : public pf::Sprite {
public:
    using ClickCallback = std::function<void(TouchSprite* sender)>;

    // The whole image `file`; null when it cannot load (logged). Autoreleased.
    static TouchSprite* create(const std::string& file);

    // Stores `callback` and registers the touch listener (addEvents). Meant to be called
    // once per sprite: each call registers another listener.
    void addClickEventListener(ClickCallback callback);
    // Registers a swallowing one-by-one touch listener at the sprite's scene-graph
    // priority, at once.
    void addEvents();

private:
    // The world point lies inside the bounding box and nothing hides the sprite.
    bool isTouchInside(const pf::Vec2& worldPoint) const;
    bool isShownWithAncestors() const;

    ClickCallback clickCallback_;
};
