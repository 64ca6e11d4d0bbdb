/*
 * Verifies how a list view arranges its items and keeps track of them. Adding, inserting or
 * removing an item changes the list at once but leaves positions as they are until a layout pass,
 * which runs in the next step for a list in the scene or immediately through forceDoLayout().
 * Expected positions are item centres unless a test changes the anchor, with y growing upwards, so
 * the first item of a vertical list has the highest y.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "pf/ui/ListView.h"

namespace {

using pf::Size;
using pf::Vec2;
using pf::ui::ListView;
using pf::ui::ScrollView;
using pf::ui::Widget;
using Gravity = ListView::Gravity;

class ListViewTest : public pf::test::UiFixture {
protected:
    // A list of `view` size with items of the given sizes (anchor (0.5, 0.5)).
    ListView* makeList(const Size& view, const std::vector<Size>& items, float margin) {
        // No pass is run here: the items are still unplaced when the list is returned, and
        // direction or gravity can be set before the caller triggers one.
        ListView* list = ListView::create();
        list->setContentSize(view);
        list->setItemsMargin(margin);
        for (const Size& size : items) {
            Widget* item = Widget::create();
            item->setContentSize(size);
            list->pushBackCustomItem(item);
        }
        return list;
    }
};

TEST_F(ListViewTest, VerticalPassStacksItemsFromTheTopWithMarginsAndGravity) {
    struct Case {
        Gravity gravity;
        float x0, x1, x2;
    };
    // Only x depends on gravity. For a 100 wide item in a 200 wide list, LEFT gives 50, RIGHT 150
    // and CENTER_HORIZONTAL 100. The vertical gravities say nothing about x and fall back to the
    // left.
    const Case cases[] = {
        {Gravity::LEFT, 50, 40, 60},
        {Gravity::RIGHT, 150, 160, 140},
        {Gravity::CENTER_HORIZONTAL, 100, 100, 100},
        {Gravity::CENTER_VERTICAL, 50, 40, 60},
        {Gravity::TOP, 50, 40, 60},
    };
    for (const Case& c : cases) {
        ListView* list = makeList(Size(200, 300), {Size(100, 50), Size(80, 60), Size(120, 40)}, 10);
        list->setGravity(c.gravity);
        list->forceDoLayout();
        // The items need 50 + 60 + 40 plus two margins of 10, 170 in all. That is less than the
        // view, so the container keeps the view's height of 300 and stacking starts at its top:
        // 300 - 25 = 275, then 300 - 60 - 30 = 210, then 300 - 130 - 20 = 150.
        EXPECT_EQ(list->getInnerContainerSize(), Size(200, 300));
        EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(c.x0, 275)) << static_cast<int>(c.gravity);
        EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(c.x1, 210)) << static_cast<int>(c.gravity);
        EXPECT_EQ(list->getItem(2)->getPosition(), Vec2(c.x2, 150)) << static_cast<int>(c.gravity);
    }
}

TEST_F(ListViewTest, VerticalPassGrowsTheInnerContainerAndShowsTheTop) {
    ListView* list = makeList(Size(200, 300), std::vector<Size>(10, Size(100, 50)), 5);
    // With a zero anchor, positions are lower left corners, so the last item is expected at
    // exactly 0.
    for (Widget* item : list->getItems()) item->setAnchorPoint(Vec2::ZERO);
    list->forceDoLayout();
    // Ten items of 50 and nine gaps of 5 make 545; there is no margin after the last. Showing the
    // top shifts the container by 300 - 545 = -245, and the first item starts at 545 - 50 = 495.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 545));
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -245));
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(0, 495));
    EXPECT_EQ(list->getItem(9)->getPosition(), Vec2(0, 0));
}

TEST_F(ListViewTest, HorizontalPassLinesItemsUpFromTheLeft) {
    struct Case {
        Gravity gravity;
        float y0, y1;
    };
    // The mirror image of the vertical case: gravity decides y alone, and LEFT, which has no
    // vertical meaning, acts like TOP. An item 40 high in a list 100 high gets 80 at the top and
    // 20 at the bottom.
    const Case cases[] = {
        {Gravity::TOP, 80, 85},
        {Gravity::BOTTOM, 20, 15},
        {Gravity::CENTER_VERTICAL, 50, 50},
        {Gravity::LEFT, 80, 85},
    };
    for (const Case& c : cases) {
        ListView* list = makeList(Size(300, 100), {Size(50, 40), Size(60, 30)}, 10);
        list->setDirection(ScrollView::Direction::HORIZONTAL);
        list->setGravity(c.gravity);
        list->forceDoLayout();
        EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(25, c.y0)) << static_cast<int>(c.gravity);
        // The first item and the margin take 60, and half of this one's width adds 30, hence x =
        // 90.
        EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(90, c.y1)) << static_cast<int>(c.gravity);
    }
    ListView* wide = makeList(Size(300, 100), std::vector<Size>(4, Size(100, 40)), 20);
    wide->setDirection(ScrollView::Direction::HORIZONTAL);
    wide->forceDoLayout();
    // Four items of 100 and three gaps of 20 make 460. The last centre is at 3 * 120 + 50 = 410.
    EXPECT_EQ(wide->getInnerContainerSize(), Size(460, 100));
    EXPECT_EQ(wide->getItem(3)->getPosition().x, 410);
}

TEST_F(ListViewTest, ItemChangesDeferThePassToTheNextVisitPhase) {
    ListView* list = makeList(Size(200, 300), {Size(100, 50)}, 0);
    scene_->addChild(list);
    Widget* first = list->getItem(0);
    EXPECT_EQ(first->getPosition(), Vec2(0, 0));
    step();
    EXPECT_EQ(first->getPosition(), Vec2(50, 275));
    Widget* second = Widget::create();
    second->setContentSize(Size(100, 40));
    // Inserted in front, so the existing item must move down by 40, from 275 to 235, but not
    // before the next step.
    list->insertCustomItem(second, 0);
    EXPECT_EQ(first->getPosition(), Vec2(50, 275));
    step();
    EXPECT_EQ(second->getPosition(), Vec2(50, 280));
    EXPECT_EQ(first->getPosition(), Vec2(50, 235));
    // Removing an item also asks for a pass: the remaining one returns to the top at 275.
    list->removeItem(0);
    step();
    EXPECT_EQ(first->getPosition(), Vec2(50, 275));
}

TEST_F(ListViewTest, ForcedPassLetsASubclassPlaceItemsItself) {
    ListView* list = makeList(Size(200, 300), {Size(100, 50), Size(100, 50)}, 0);
    scene_->addChild(list);
    // Filling the list left a pass pending. Forcing it now uses that request up, so the manual
    // placement below isn't undone; a pass in a later step would put the second item back at y =
    // 225.
    list->forceDoLayout();
    list->setInnerContainerSize(Size(200, 1000));
    list->getItem(1)->setPositionY(900);
    step(2);
    EXPECT_EQ(list->getItem(1)->getPositionY(), 900);
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 1000));
}

TEST_F(ListViewTest, ItemOperations) {
    ListView* list = makeList(Size(200, 300), {}, 0);
    Widget* model = Widget::create();
    model->setName("row");
    bool modelCalled = false;
    model->addClickEventListener([&modelCalled](pf::Ref*) { modelCalled = true; });
    list->setItemModel(model);
    // Each default item is a separate copy of the model: it carries the name "row" but isn't the
    // model, and the model itself never enters the list, hence index -1.
    list->pushBackDefaultItem();
    list->pushBackDefaultItem();
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_NE(list->getItem(0), model);
    EXPECT_EQ(list->getItem(1)->getName(), "row");
    EXPECT_EQ(list->getItem(0)->getParent(), list->getInnerContainer());
    Widget* custom = Widget::create();
    list->insertCustomItem(custom, 1);
    EXPECT_EQ(list->getIndex(custom), 1);
    EXPECT_EQ(list->getIndex(model), -1);
    list->removeLastItem();
    EXPECT_EQ(list->getItems().size(), 2u);
    // An index past the end gives null here, and removeItem(9) below is simply ignored, so neither
    // call needs a range check first.
    EXPECT_EQ(list->getItem(5), nullptr);
    list->removeItem(9);
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    // Removing an item from the list also detaches it from the inner container.
    EXPECT_EQ(custom->getParent(), nullptr);
    EXPECT_FALSE(modelCalled);
    EXPECT_EQ(list->getDescription(), "ListView");
}

}  // namespace
