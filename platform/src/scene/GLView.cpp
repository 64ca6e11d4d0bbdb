/*
 * Holds a view's frame size and derives from it the design size and the scale between the two.
 * Both setFrameSize and setDesignResolutionSize end in updateDesignResolution, so they may be
 * called in either order. Until a design resolution has been requested, the design size follows
 * the frame at scale 1.
 */
#include "pf/scene/GLView.h"

#include "pf/base/Log.h"

namespace pf {
namespace {

GLContextAttrs& contextAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}

}  // namespace

GLView* GLView::createWithRect(const std::string& title, const Rect& rect, float frameZoomFactor) {
    auto* view = new GLView(title, rect.size, frameZoomFactor);
    view->autorelease();
    return view;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs() = attrs; }

GLContextAttrs GLView::getGLContextAttrs() { return contextAttrs(); }

GLView::GLView(std::string title, const Size& frame, float zoom)
    : title_(std::move(title)), zoom_(zoom), frameSize_(frame), designSize_(frame) {}

void GLView::setFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) {
        PF_ASSERT(false, "setDesignResolutionSize: width and height must be positive");
        return;
    }
    // The request is stored apart from designSize_, because the fixed policies recompute one side
    // and a later frame change must start again from the requested numbers.
    requestedDesign_ = Size(width, height);
    policy_ = policy;
    designSet_ = true;
    updateDesignResolution();
}

void GLView::updateDesignResolution() {
    if (!designSet_) {
        designSize_ = frameSize_;
        scaleX_ = scaleY_ = 1.0f;
        return;
    }
    switch (policy_) {
        case ResolutionPolicy::FIXED_WIDTH:
            // With a 1920x1080 frame and a 960x640 request, the scale is 2 and the design size
            // becomes 960x540: the width is kept and the height follows the frame.
            scaleX_ = scaleY_ = frameSize_.width / requestedDesign_.width;
            designSize_ = Size(requestedDesign_.width, frameSize_.height / scaleY_);
            return;
        case ResolutionPolicy::FIXED_HEIGHT:
            scaleX_ = scaleY_ = frameSize_.height / requestedDesign_.height;
            designSize_ = Size(frameSize_.width / scaleX_, requestedDesign_.height);
            return;
        case ResolutionPolicy::EXACT_FIT:
            scaleX_ = frameSize_.width / requestedDesign_.width;
            scaleY_ = frameSize_.height / requestedDesign_.height;
            designSize_ = requestedDesign_;
            return;
    }
}

}  // namespace pf
