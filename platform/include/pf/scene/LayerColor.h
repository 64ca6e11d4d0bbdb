#pragma once
// A layer filled with one colour (recorded as the node's colour and opacity). Like
// every layer: anchor (0.5, 0.5) ignored for position. Main thread only.

#include "pf/scene/Layer.h"

namespace pf {

class LayerColor : public Layer {
public:
    // Window-sized, transparent black.
    static LayerColor* create();
    // Window-sized, or `width` × `height`.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    // Change the content size at once.
    void changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }
    void changeWidth(float width) { setContentSize(Size(width, getContentSize().height)); }
    void changeHeight(float height) { setContentSize(Size(getContentSize().width, height)); }
};

}  // namespace pf
