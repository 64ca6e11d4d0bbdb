/*
 * Checks how GLView derives scale and visible size from the frame and the design resolution, and
 * that context attributes are stored statically. There is no fixture, so the tests that create
 * views drain the autorelease pool themselves once they are done with the pointers.
 */
#include <gtest/gtest.h>

#include "pf/scene/GLView.h"

namespace {

TEST(GLView, CreateWithRectRecordsTitleFrameAndZoom) {
    auto* view = pf::GLView::createWithRect("Brannoch", pf::Rect(0, 0, 1136, 640), 0.5f);
    EXPECT_EQ(view->getTitle(), "Brannoch");
    EXPECT_FLOAT_EQ(view->getFrameZoomFactor(), 0.5f);
    EXPECT_EQ(view->getFrameSize(), pf::Size(1136, 640));
    EXPECT_EQ(view->getVisibleSize(), pf::Size(1136, 640));  // no design resolution yet
    pf::AutoreleasePool::getInstance().drain();
}

TEST(GLView, FixedWidthScalesByWidthAndDerivesVisibleHeight) {
    struct Case {
        float frameW, frameH, visibleH;
    };
    // The scale is frame width / 1136 and the visible height is frame height / scale. For
    // 2272x1080 that is 2 and 540; for 1920x1080 the height comes to 639.
    const Case cases[] = {{1136, 640, 640}, {1920, 1080, 1080 / (1920.0f / 1136)}, {2272, 1080, 540}};
    for (const Case& c : cases) {
        auto* view = pf::GLView::createWithRect("v", pf::Rect(0, 0, c.frameW, c.frameH), 1.0f);
        view->setDesignResolutionSize(1136, 640, pf::ResolutionPolicy::FIXED_WIDTH);
        EXPECT_EQ(view->getResolutionPolicy(), pf::ResolutionPolicy::FIXED_WIDTH);
        EXPECT_FLOAT_EQ(view->getScaleX(), c.frameW / 1136);
        EXPECT_FLOAT_EQ(view->getVisibleSize().width, 1136);
        EXPECT_FLOAT_EQ(view->getVisibleSize().height, c.visibleH) << c.frameW << "x" << c.frameH;
        // The design height of 640 passed in is replaced by the derived one.
        EXPECT_EQ(view->getDesignResolutionSize(), view->getVisibleSize());
        EXPECT_EQ(view->getVisibleOrigin(), pf::Vec2::ZERO);
    }
    pf::AutoreleasePool::getInstance().drain();
}

TEST(GLView, FrameChangeRecomputesVisibleSize) {
    auto* view = pf::GLView::createWithRect("v", pf::Rect(0, 0, 1136, 640), 1.0f);
    view->setDesignResolutionSize(1136, 640, pf::ResolutionPolicy::FIXED_WIDTH);
    // The policy stays in force, so no second call is needed: 568 / 1136 = 0.5 and 400 / 0.5 =
    // 800.
    view->setFrameSize(568, 400);
    EXPECT_FLOAT_EQ(view->getVisibleSize().height, 800);
    pf::AutoreleasePool::getInstance().drain();
}

TEST(GLView, ContextAttributesAreRecorded) {
    pf::GLView::setGLContextAttrs(pf::GLContextAttrs{8, 8, 8, 8, 24, 8});
    const pf::GLContextAttrs attrs = pf::GLView::getGLContextAttrs();
    EXPECT_EQ(attrs.red, 8);
    EXPECT_EQ(attrs.alpha, 8);
    EXPECT_EQ(attrs.depth, 24);
    EXPECT_EQ(attrs.stencil, 8);
    // A second call replaces the earlier values, and being static they outlast this test.
    pf::GLView::setGLContextAttrs(pf::GLContextAttrs{5, 6, 5, 0, 16, 0});
    EXPECT_EQ(pf::GLView::getGLContextAttrs().green, 6);
    EXPECT_EQ(pf::GLView::getGLContextAttrs().depth, 16);
}

}  // namespace
