#pragma once
// A window-sized layer that claims and swallows every touch that reaches it, whatever
// the alpha of its optional backdrop colour, so nothing beneath it in the running scene
// is touched. Widgets drawn above it get their touches first. Used by every popup, the
// busy indicator, the bonus layers and, bare, as an invisible touch blocker; exposed to
// the scripts. Main thread only.

#include <cstdint>

#include "pf/base/Geometry.h"
#include "pf/scene/Layer.h"

namespace pf {
class LayerColor;
}

class SwallowTouchEventDelegate;

class SwallowTouchEventLayer : public pf::Layer {
public:
    // A new layer with its swallowing listener, autoreleased; null on failure.
    static SwallowTouchEventLayer* create();
    SwallowTouchEventLayer() = default;
    // The layer, then its one-by-one swallowing touch listener at scene-graph priority:
    // a began touch calls the delegate's touchEventBegan (when set) and is always
    // claimed; its end calls the delegate's touchEventSwallow (when set). The listener
    // ends with the layer's destruction, not with cleanup.
    bool init() override;

    // Adds the backdrop: a layer of `color`, three times the window in each direction,
    // centred on the window centre; `color`'s alpha becomes the default alpha. A second
    // call replaces the previous backdrop.
    void addBGLayerColor(const pf::Color4B& color);
    // The backdrop's opacity, at once. Without a backdrop: logs an error and does nothing.
    void setBackgroundAlpha(std::uint8_t alpha);
    // The backdrop's opacity; 0 without a backdrop.
    std::uint8_t getBackgroundAlpha() const;

    // The receiver of claimed touches; not owned, null by default.
    virtual SwallowTouchEventDelegate* getSwallowTouchEventDelegate() const { return delegate_; }
    virtual void setSwallowTouchEventDelegate(SwallowTouchEventDelegate* delegate) { delegate_ = delegate; }
    // The alpha given to addBGLayerColor; 255 before.
    virtual std::uint8_t getDefaultAlpha() const { return defaultAlpha_; }

private:
    SwallowTouchEventDelegate* delegate_ = nullptr;
    pf::LayerColor* backdrop_ = nullptr;  // a child of this layer, or null
    std::uint8_t defaultAlpha_ = 255;
};
