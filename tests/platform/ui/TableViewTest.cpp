/*
 * Tests a table view through a recording data source and delegate. Rows supplies cells and logs
 * which rows were asked for, how many cells were created and which were touched, and the tests
 * compare those logs with the cells the table holds. Inner coordinates grow upward, so a top-down
 * table of 20 rows keeps row 0 at the top of a 1000-high container and starts with a negative
 * offset. Tests that scroll or tap rely on the layout made by the reloadData() call before them.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "pf/ui/TableView.h"

namespace {

using pf::Size;
using pf::TouchInjector;
using pf::Vec2;
using pf::ui::ScrollView;
using pf::ui::TableView;
using pf::ui::TableViewCell;

// Rows of 100 × 50; cells come from the dequeue queue or are created, or (with a pool)
// row i is served by pool cell i mod pool size.
class Rows : public pf::ui::TableViewDataSource, public pf::ui::TableViewDelegate {
public:
    explicit Rows(ssize_t count) : count_(count) {}
    ~Rows() override {
        // Gives back the reference taken in usePool().
        for (TableViewCell* cell : pool_) cell->release();
    }
    void usePool(int size) {
        for (int i = 0; i < size; ++i) {
            pool_.push_back(TableViewCell::create());
            // The pool holds its own reference, so a cell stays usable for later rows even when
            // the table lets go of it.
            pool_.back()->retain();
        }
    }

    Size tableCellSizeForIndex(TableView*, ssize_t) override { return Size(100, 50); }
    ssize_t numberOfCellsInTableView(TableView*) override { return count_; }
    TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) override {
        asked.push_back(idx);
        // With a pool of 2, rows 0, 1 and 2 get cells 0, 1 and 0, so one cell can be asked to
        // serve two visible rows.
        if (!pool_.empty()) return pool_[static_cast<std::size_t>(idx) % pool_.size()];
        // The queue is tried first, so created counts just the requests that reuse could not
        // serve.
        if (TableViewCell* cell = table->dequeueCell()) return cell;
        ++created;
        return TableViewCell::create();
    }
    void scrollViewDidScroll(ScrollView*) override { ++scrolled; }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }

    std::vector<ssize_t> asked, touched;
    int created = 0;
    int scrolled = 0;

private:
    ssize_t count_;
    std::vector<TableViewCell*> pool_;
};

class TableViewTest : public pf::test::UiFixture {
protected:
    // A 100 × 120 table at the origin, filled from the top: rows 0..2 show first.
    TableView* makeTable(Rows* rows) {
        TableView* table = TableView::create(rows, Size(100, 120));
        table->setDelegate(rows);
        table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
        scene_->addChild(table);
        table->reloadData();
        return table;
    }
};

TEST_F(TableViewTest, ReloadShowsTheFirstRowsFromTheTop) {
    Rows rows(20);
    TableView* table = makeTable(&rows);
    EXPECT_EQ(rows.asked, (std::vector<ssize_t>{0, 1, 2}));
    EXPECT_EQ(table->getInnerContainerSize(), Size(100, 1000));
    // The offset is view height minus content height, 120 - 1000 = -880, so the view shows inner y
    // 880..1000.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -880));
    ASSERT_NE(table->cellAtIndex(0), nullptr);
    EXPECT_EQ(table->cellAtIndex(0)->getIdx(), 0);
    // Row i sits at 1000 - 50 * (i + 1): row 0 at 950, row 2 at 850. Row 3 ends at 850, below the
    // visible 880, and so has no cell.
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 950));
    EXPECT_EQ(table->cellAtIndex(2)->getPosition(), Vec2(0, 850));
    EXPECT_EQ(table->cellAtIndex(3), nullptr);
    EXPECT_EQ(table->cellAtIndex(0)->getParent(), table->getInnerContainer());
}

TEST_F(TableViewTest, CellsLeavingTheViewAreReusedForRowsEnteringIt) {
    Rows rows(20);
    TableView* table = makeTable(&rows);
    TableViewCell* first = table->cellAtIndex(0);
    rows.asked.clear();
    table->setContentOffset(Vec2(0, -780));  // shows 780..900: rows 2, 3, 4
    EXPECT_EQ(rows.asked, (std::vector<ssize_t>{3, 4}));
    // Rows 0 and 1 left as rows 3 and 4 entered, so the three cells of the first fill are enough.
    EXPECT_EQ(rows.created, 3);
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    EXPECT_EQ(table->cellAtIndex(1), nullptr);
    // Reuse is first in, first out: the cell that row 0 gave up goes to row 3, the first new row
    // asked for.
    EXPECT_EQ(table->cellAtIndex(3), first);
    EXPECT_EQ(first->getIdx(), 3);
    EXPECT_EQ(table->getQueuedCellCount(), 0u);
    EXPECT_GE(rows.scrolled, 1);
    table->setContentOffset(Vec2(0, 0));  // rows 17..19; clamped offsets show the bottom
    EXPECT_EQ(table->cellAtIndex(19)->getIdx(), 19);
    // The jump replaces all three visible rows at once, and still no new cell is needed.
    EXPECT_EQ(rows.created, 3);
}

TEST_F(TableViewTest, PoolCellReturnedForAnotherRowMovesThere) {
    Rows rows(20);
    rows.usePool(2);
    TableView* table = makeTable(&rows);
    // Row 2 asks for pool cell 2 mod 2 = 0, which was showing row 0. The cell moves to row 2 and
    // row 0 is left without one.
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    ASSERT_NE(table->cellAtIndex(2), nullptr);
    EXPECT_EQ(table->cellAtIndex(2)->getIdx(), 2);
    EXPECT_EQ(table->cellAtIndex(1)->getIdx(), 1);
}

TEST_F(TableViewTest, SixCellPoolServesSixVisibleRows) {
    Rows rows(30);
    rows.usePool(6);
    TableView* table = TableView::create(&rows, Size(100, 250));
    table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
    scene_->addChild(table);
    table->reloadData();
    // The content is 1500 high, so the view shows 1250..1500, which is exactly rows 0 to 4.
    for (ssize_t i = 0; i < 5; ++i) EXPECT_EQ(table->cellAtIndex(i)->getIdx(), i);
    table->setContentOffset(Vec2(0, table->getContentOffset().y + 25));  // rows 0..5, partly
    // The view is now 1225..1475, cutting rows 0 and 5 in half. Six rows are visible together, so
    // each needs a different pool cell.
    for (ssize_t i = 0; i < 6; ++i) EXPECT_EQ(table->cellAtIndex(i)->getIdx(), i) << i;
}

TEST_F(TableViewTest, TapWithoutScrollingTouchesTheCellUnderTheFinger) {
    Rows rows(20);
    TableView* table = makeTable(&rows);
    TouchInjector::tap(Vec2(50, 60));  // inner y 940: row 1
    EXPECT_EQ(rows.touched, (std::vector<ssize_t>{1}));
    TouchInjector::began(Vec2(50, 60));
    // A drag of 40 moves the offset from -880 to -840 and counts as a scroll, so its end adds no
    // touch.
    TouchInjector::moved(Vec2(50, 100));
    TouchInjector::ended(Vec2(50, 100));
    EXPECT_EQ(rows.touched, (std::vector<ssize_t>{1}));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -840));
}

TEST_F(TableViewTest, DragStartingOnAButtonInACellScrollsTheTable) {
    Rows rows(20);
    TableView* table = makeTable(&rows);
    pf::ui::Widget* button = pf::ui::Widget::create();
    button->setContentSize(Size(100, 50));
    button->setAnchorPoint(Vec2::ZERO);
    button->setTouchEnabled(true);
    table->cellAtIndex(1)->addChild(button);  // world y 20..70
    record(button);
    TouchInjector::began(Vec2(50, 40));
    TouchInjector::moved(Vec2(50, 60));
    TouchInjector::ended(Vec2(50, 60));
    // The table takes the touch over once it moves: the button gets CANCELED with no MOVED or
    // click, and the offset goes from -880 to -860.
    EXPECT_EQ(events_, (std::vector<std::string>{"BEGAN", "CANCELED"}));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -860));
    EXPECT_TRUE(rows.touched.empty());
}

TEST_F(TableViewTest, BottomUpTableFillsFromTheBottom) {
    Rows rows(3);
    TableView* table = TableView::create(&rows, Size(100, 200));
    scene_->addChild(table);
    table->reloadData();
    // No fill order is set here, so this is the default: row i starts at 50 * i, even though the
    // 150 of content leaves part of the 200-high view empty.
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 0));
    EXPECT_EQ(table->cellAtIndex(2)->getPosition(), Vec2(0, 100));
    EXPECT_EQ(table->getDescription(), "TableView");
}

}  // namespace
