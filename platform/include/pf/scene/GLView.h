#pragma once
// Stand-in for the window and its GL surface: nothing is drawn. It keeps the frame
// size, the design resolution and the visible area derived from them, and records
// the requested context attributes. Main thread only.

#include <string>

#include "pf/base/Geometry.h"
#include "pf/base/Ref.h"

namespace pf {

// Bits per channel and of the depth and stencil buffers asked of the GL context.
struct GLContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

// How the design resolution maps onto the frame.
enum class ResolutionPolicy {
    EXACT_FIT,     // the design size is the visible size; the axes scale independently
    FIXED_WIDTH,   // scale = frame width / design width; visible height = frame height / scale
    FIXED_HEIGHT,  // scale = frame height / design height; visible width = frame width / scale
};

class GLView : public Ref {
public:
    // A view whose frame is rect's size, autoreleased (the director retains it when set).
    static GLView* createWithRect(const std::string& title, const Rect& rect, float frameZoomFactor = 1.0f);

    // Records the attributes requested before the view is made; readable by tests.
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    const std::string& getTitle() const { return title_; }
    float getFrameZoomFactor() const { return zoom_; }

    // The window size in pixels.
    const Size& getFrameSize() const { return frameSize_; }
    // Changes the frame and recomputes the visible area under the current policy.
    void setFrameSize(float width, float height);

    // Sets the design resolution; takes effect at once (visible size, scale).
    // Under FIXED_WIDTH the design height becomes the visible height.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size as adjusted by the policy; the frame size until one is set.
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // The visible part of design space; its origin is always (0,0).
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    // Frame pixels per design unit on each axis.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

private:
    GLView(std::string title, const Size& frame, float zoom);
    void updateDesignResolution();

    std::string title_;
    float zoom_ = 1.0f;
    Size frameSize_;
    Size requestedDesign_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::EXACT_FIT;
    bool designSet_ = false;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
};

}  // namespace pf
