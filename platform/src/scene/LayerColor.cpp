/*
 * Creates a layer filled with one colour, using the window size when no size is given. A four-part
 * colour is split in initWithColor: red, green and blue become the node colour, alpha the opacity.
 */
#include "pf/scene/LayerColor.h"

#include "pf/scene/Director.h"

namespace pf {

LayerColor* LayerColor::create() { return create(Color4B{0, 0, 0, 0}); }

LayerColor* LayerColor::create(const Color4B& color) {
    const Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = createAutoreleased<LayerColor>();
    layer->initWithColor(color, width, height);
    return layer;
}

bool LayerColor::initWithColor(const Color4B& color) {
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Color4B{255, 0, 0, 128} becomes colour (255, 0, 0) with opacity 128.
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    changeWidthAndHeight(width, height);
    return true;
}

}  // namespace pf
