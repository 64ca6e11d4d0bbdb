/*
 * Covers scrolling: when a touch becomes a drag, how far content may move, how clipping limits
 * hits, and how timed scrolls differ from jumps. The fixture places a recorded widget inside a
 * scroll view, and touches are injected in world coordinates. The y position of the inner
 * container is the shared measure, running from -400 with the top showing to 0 at the bottom.
 * Touches and jumps act at once, while timed scrolling advances with step().
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "pf/ui/PageView.h"
#include "pf/ui/ScrollView.h"

namespace {

using pf::Size;
using pf::TouchInjector;
using pf::Vec2;
using pf::ui::Layout;
using pf::ui::PageView;
using pf::ui::ScrollView;
using pf::ui::Widget;
using Strings = std::vector<std::string>;

class ScrollViewTest : public pf::test::UiFixture {
protected:
    // A 200 × 200 vertical view at the origin over a 200 × 600 content shown from the
    // top, with a touchable 100 × 100 widget whose centre is at world (100, 100).
    void SetUp() override {
        UiFixture::SetUp();
        view_ = ScrollView::create();
        view_->setContentSize(Size(200, 200));
        view_->setInnerContainerSize(Size(200, 600));
        // Counts events of whatever type, so tests can check how often the view reported and not
        // just where it ended up.
        view_->addEventListener([this](pf::Ref*, ScrollView::EventType) { ++scrolls_; });
        button_ = Widget::create();
        button_->setContentSize(Size(100, 100));
        // Coordinates inside the content: 500 plus the container's offset of 200 - 600 = -400 is
        // world y 100.
        button_->setPosition(100, 500);
        button_->setTouchEnabled(true);
        view_->addChild(button_);
        scene_->addChild(view_);
        // Only the inner widget is recorded. `events_` therefore shows what reaches it before the
        // view takes a touch over.
        record(button_);
    }

    ScrollView* view_ = nullptr;
    Widget* button_ = nullptr;
    int scrolls_ = 0;
};

TEST_F(ScrollViewTest, ContentStartsAtTheTopInsideTheInnerContainer) {
    EXPECT_EQ(view_->getInnerContainerPosition(), Vec2(0, -400));
    EXPECT_EQ(button_->getParent(), view_->getInnerContainer());
    EXPECT_EQ(button_->convertToWorldSpaceAR(Vec2::ZERO), Vec2(100, 100));
    EXPECT_TRUE(button_->hitTest(Vec2(100, 100)));
    EXPECT_TRUE(button_->isClippingParentContainsPoint(Vec2(100, 100)));
    EXPECT_TRUE(view_->hitTest(Vec2(100, 100)));
    // This point is inside the 600 high content but below the view, which must go by its own
    // bounds.
    EXPECT_FALSE(view_->hitTest(Vec2(100, -100)));
    EXPECT_TRUE(view_->isClippingEnabled());
    EXPECT_TRUE(button_->canBeHit(Vec2(100, 100)));
}

TEST_F(ScrollViewTest, TouchMovingMoreThanTenPointsBecomesAScroll) {
    TouchInjector::began(Vec2(100, 100));
    // A move of 8 is within the tolerance of 10, so the widget stays pressed and the content stays
    // put.
    TouchInjector::moved(Vec2(100, 108));
    EXPECT_EQ(view_->getInnerContainerPosition(), Vec2(0, -400));
    EXPECT_EQ(button_->getState(), Widget::State::PRESSED);
    TouchInjector::moved(Vec2(100, 115));
    EXPECT_TRUE(view_->isScrolling());
    // Once the limit is passed, the whole distance from the start counts, not just the excess:
    // -400 + 15 = -385. The widget loses the touch at this moment and gets CANCELED instead of
    // ENDED, so no click follows.
    EXPECT_EQ(view_->getInnerContainerPosition(), Vec2(0, -385));
    EXPECT_EQ(button_->getState(), Widget::State::NORMAL);
    TouchInjector::moved(Vec2(130, 150));
    // 50 up from the start gives -350. The sideways 30 is dropped because the view scrolls
    // vertically.
    EXPECT_EQ(view_->getInnerContainerPosition(), Vec2(0, -350));
    TouchInjector::ended(Vec2(130, 150));
    EXPECT_EQ(events_, (Strings{"BEGAN", "MOVED", "CANCELED"}));
    EXPECT_EQ(scrolls_, 2);
    EXPECT_FALSE(view_->isScrolling());
}

TEST_F(ScrollViewTest, ShortMoveStaysATap) {
    TouchInjector::began(Vec2(100, 100));
    // 6 in both directions is about 8.5 in a straight line, still under 10, so the touch ends as a
    // click.
    TouchInjector::moved(Vec2(106, 106));
    TouchInjector::ended(Vec2(106, 106));
    EXPECT_EQ(events_, (Strings{"BEGAN", "MOVED", "ENDED", "click"}));
    EXPECT_EQ(scrolls_, 0);
}

TEST_F(ScrollViewTest, DragIsClampedToTheContent) {
    TouchInjector::began(Vec2(150, 150));
    // Dragging down from the top would lead to -450. The position is held at -400 and no event is
    // sent, which is why the total below is 1.
    TouchInjector::moved(Vec2(150, 100));
    EXPECT_EQ(view_->getInnerContainerPosition(), Vec2(0, -400));
    // 850 above the start would give 450; the container stops at 0, where the bottom of the
    // content meets the bottom of the view.
    TouchInjector::moved(Vec2(150, 1000));
    EXPECT_EQ(view_->getInnerContainerPosition(), Vec2(0, 0));
    TouchInjector::ended(Vec2(150, 1000));
    EXPECT_EQ(scrolls_, 1);
}

TEST_F(ScrollViewTest, TouchOutsideTheViewIsNotTaken) {
    // x = 300 is beyond the view's width of 200, so the following move of 100 must not scroll.
    TouchInjector::began(Vec2(300, 100));
    TouchInjector::moved(Vec2(300, 200));
    EXPECT_EQ(view_->getInnerContainerPosition(), Vec2(0, -400));
}

TEST_F(ScrollViewTest, ItemsOutsideTheViewAreClipped) {
    button_->setPosition(100, 300);  // world centre (100, -100)
    EXPECT_EQ(button_->convertToWorldSpaceAR(Vec2::ZERO), Vec2(100, -100));
    EXPECT_FALSE(button_->isClippingParentContainsPoint(Vec2(100, -100)));
    EXPECT_FALSE(button_->canBeHit(Vec2(100, -100)));
    // hitTest() looks at the widget's own area alone and still succeeds. canBeHit() also asks the
    // clipping parent, and that is what rejects the invisible widget.
    EXPECT_TRUE(button_->hitTest(Vec2(100, -100)));
}

TEST_F(ScrollViewTest, ScrollToMovesLinearlyOverGameTime) {
    // Half a second is 30 steps. After 15 the content is half way at -200, after 29 it is still
    // short of 0, and the 30th step lands exactly there and ends the scroll. One event per step
    // makes 30.
    view_->scrollToBottom(0.5f);
    EXPECT_EQ(view_->getInnerContainerPosition(), Vec2(0, -400));
    step(15);
    EXPECT_NEAR(view_->getInnerContainerPosition().y, -200, 1e-3);
    step(14);
    EXPECT_TRUE(view_->isAutoScrolling());
    EXPECT_LT(view_->getInnerContainerPosition().y, 0);
    step();
    EXPECT_FALSE(view_->isAutoScrolling());
    EXPECT_EQ(view_->getInnerContainerPosition(), Vec2(0, 0));
    EXPECT_EQ(scrolls_, 30);
}

TEST_F(ScrollViewTest, JumpsMoveAtOnce) {
    view_->jumpToBottom();
    EXPECT_EQ(view_->getInnerContainerPosition(), Vec2(0, 0));
    // Half of the 400 scroll range is -200. Each of the three jumps takes effect without a step
    // and reports once.
    view_->jumpToPercentVertical(50);
    EXPECT_EQ(view_->getInnerContainerPosition(), Vec2(0, -200));
    view_->jumpToTop();
    EXPECT_EQ(view_->getInnerContainerPosition(), Vec2(0, -400));
    EXPECT_EQ(scrolls_, 3);
}

TEST_F(ScrollViewTest, PageViewJumpsToPagesAndReportsTurning) {
    PageView* pages = PageView::create();
    pages->setContentSize(Size(300, 200));
    int turns = 0;
    pages->addEventListener([&turns](pf::Ref*, PageView::EventType) { ++turns; });
    // Pages are created without a size. The view gives each its own 300 × 200 and lines them up,
    // so page 2 starts at 2 * 300 = 600.
    for (int i = 0; i < 3; ++i) pages->addPage(Layout::create());
    EXPECT_EQ(pages->getPages().size(), 3u);
    EXPECT_EQ(pages->getPages().at(2)->getPosition(), Vec2(600, 0));
    EXPECT_EQ(pages->getPages().at(2)->getContentSize(), Size(300, 200));
    // The move is complete when the call returns, with the container at -600. Passing over page 1
    // isn't reported, so a single turn is counted.
    pages->scrollToPage(2);
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
    EXPECT_EQ(pages->getInnerContainerPosition(), Vec2(-600, 0));
    EXPECT_EQ(turns, 1);
    pages->removeAllPages();
    EXPECT_TRUE(pages->getPages().empty());
    // The index goes back to 0, so it doesn't keep pointing at a removed page.
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
}

}  // namespace
