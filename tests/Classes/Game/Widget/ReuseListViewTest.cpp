/*
 * Drives a ReuseListView through real frames to check that a small group of cells can stand in for
 * a long list of rows. Rows supplies the row count and records each refill request, so a test can
 * tell which cell was bound to which row and when. The usual order is model, then margin, then
 * data source, because setting the source triggers the first reload. After that a test moves the
 * inner container and steps frames, since recycling is checked on every third step and not at the
 * moment of scrolling.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "Classes/Game/Scene/SceneFixture.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "Game/Widget/ReuseListView.h"
#include "Game/Widget/ReuseListViewCell.h"
#include "pf/scene/Scene.h"
#include "pf/ui/Text.h"
#include "platform/FrameFixture.h"

namespace {

constexpr float kViewHeight = 600;
constexpr float kCellHeight = 100;

// Rows 0 .. rows-1; records every refill request as (row, cell).
class Rows : public ListViewDataSource {
public:
    explicit Rows(int rows) : rows(rows) {}
    void updateCellAtIndex(ReuseListView*, int index, ReuseListViewCell* cell) override {
        // The cell is recorded but left untouched, so the row ids the tests read back were set by
        // the list itself.
        calls.emplace_back(index, cell);
    }
    int numberOfCellsInListView(ReuseListView*) override { return rows; }

    // Public so that a test can change the count behind the list's back; nothing tells the list
    // until it asks again.
    int rows;
    std::vector<std::pair<int, ReuseListViewCell*>> calls;
};

// A cell that binds its child text when initialised, as layout-built cells do.
class LabelCell : public ReuseListViewCell, public LayoutNodeProtocol {
public:
    static LabelCell* create() { return pf::createAutoreleased<LabelCell>(); }
    void initAfterCreateNode() override {
        // Counted so a test can prove that each clone is initialised once and the model not at
        // all.
        ++initCount;
        label = dynamic_cast<pf::ui::Text*>(getChildByName("_label"));
    }

    int initCount = 0;
    pf::ui::Text* label = nullptr;

protected:
    // Makes clones of the model LabelCells too, so they have their own initCount and label.
    pf::ui::Widget* createCloneInstance() override { return LabelCell::create(); }
};

class ReuseListViewTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        list_ = ReuseListView::create();
        list_->setContentSize(pf::Size(300, kViewHeight));
        scene_->addChild(list_);
    }

    // An item model of the given size.
    static ReuseListViewCell* model(float width, float height) {
        ReuseListViewCell* cell = ReuseListViewCell::create();
        cell->setContentSize(pf::Size(width, height));
        return cell;
    }

    // The rows the items show, in item order.
    std::vector<int> rowsShown() const {
        std::vector<int> rows;
        for (pf::ui::Widget* item : list_->getItems()) {
            // The cast holds because the items are clones of a ReuseListViewCell model.
            rows.push_back(static_cast<ReuseListViewCell*>(item)->getReuseId());
        }
        return rows;
    }

    // Every item sits where its row belongs in a content of `contentHeight`.
    void expectRowsInPlace(float contentHeight, float margin = 0) const {
        for (pf::ui::Widget* item : list_->getItems()) {
            const float row = static_cast<float>(static_cast<ReuseListViewCell*>(item)->getReuseId());
            // Positions are bottom edges measured up from the content's bottom. With a content of
            // 5000 and no margin, row 0 is at 4900 and row 49 at 0; with a content of 5490 and a
            // margin of 10, row 8 is at 5490 - 900 - 80 = 4510.
            EXPECT_FLOAT_EQ(item->getPositionY(), contentHeight - (row + 1) * kCellHeight - row * margin)
                << row;
        }
    }

    // The top of the list is y = view height - content height, and larger values scroll towards
    // the later rows. An item's height in the view is its own y plus this y.
    void setInnerY(float y) const { list_->setInnerContainerPosition(pf::Vec2(0, y)); }

    ReuseListView* list_ = nullptr;
};

TEST_F(ReuseListViewTest, ReloadBuildsViewHeightOverCellHeightPlusTwoCells) {
    Rows rows(50);
    list_->setItemModel(model(300, kCellHeight));
    pf::LogRecorder::clear();
    list_->setListViewDataSource(&rows);

    EXPECT_TRUE(pf::LogRecorder::contains("reloadData will cause listview jumpToTop"));
    // 600 / 100 = 6 rows fill the view, and two spare cells make 8, however many rows the source
    // has.
    ASSERT_EQ(list_->getItems().size(), 8u);
    EXPECT_FLOAT_EQ(list_->getInnerContainerSize().height, 5000);
    EXPECT_FLOAT_EQ(list_->getInnerContainerPosition().y, kViewHeight - 5000);  // at the top
    EXPECT_EQ(rowsShown(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(list_->getItem(static_cast<ssize_t>(i))->getPositionY(),
                        4900 - 100 * static_cast<float>(i));
    }
    // A reload asks for each visible row once, in row order, with the cell that stands at the same
    // item index.
    ASSERT_EQ(rows.calls.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(rows.calls[i].first, static_cast<int>(i));
        EXPECT_EQ(rows.calls[i].second, list_->getItem(static_cast<ssize_t>(i)));
    }
    // The layout pass of the visit phase leaves the rows where the reload put them.
    step(3);
    expectRowsInPlace(5000);
}

TEST_F(ReuseListViewTest, ItemsMarginSpacesRowsAndRecycling) {
    Rows rows(50);
    list_->setItemModel(model(300, kCellHeight));
    list_->setItemsMargin(10);
    list_->setListViewDataSource(&rows);
    const float content = 50 * 100 + 49 * 10;
    EXPECT_FLOAT_EQ(list_->getInnerContainerSize().height, content);
    expectRowsInPlace(content, 10);
    // Row 0 leaves the view by more than one row plus margin (110): it moves 8 × 110 down.
    step(3);
    // The inner y becomes 600 - 5490 + 221 = -4669. Row 0 at 5390 then stands 721 above the view's
    // bottom, past 600 + 110 = 710, while row 1 stands at 611 and stays. Moving down 880 puts the
    // cell at 4510, the place of row 8.
    setInnerY(kViewHeight - content + 221);
    step(3);
    EXPECT_EQ(rowsShown()[0], 8);
    expectRowsInPlace(content, 10);
}

TEST_F(ReuseListViewTest, CellsAreClonesBoundLikeLoadedCells) {
    Rows rows(20);
    LabelCell* cellModel = LabelCell::create();
    cellModel->setContentSize(pf::Size(300, kCellHeight));
    pf::ui::Text* modelLabel = pf::ui::Text::create("row", "Arial", 20);
    modelLabel->setName("_label");
    cellModel->addChild(modelLabel);
    list_->setItemModel(cellModel);
    list_->setListViewDataSource(&rows);

    ASSERT_EQ(list_->getItems().size(), 8u);
    for (pf::ui::Widget* item : list_->getItems()) {
        auto* cell = dynamic_cast<LabelCell*>(item);
        ASSERT_NE(cell, nullptr);
        // Initialisation has to run after the children are cloned, or the label lookup by name
        // would find nothing.
        EXPECT_EQ(cell->initCount, 1);
        ASSERT_NE(cell->label, nullptr);
        // A clone must bind its own copy of the text; sharing the model's label would make all
        // cells show the same row.
        EXPECT_NE(cell->label, modelLabel);
        EXPECT_EQ(cell->label->getString(), "row");
    }
    EXPECT_EQ(cellModel->initCount, 0);
}

TEST_F(ReuseListViewTest, FewerRowsThanCellsNeverRecycle) {
    Rows rows(3);
    list_->setItemModel(model(300, kCellHeight));
    list_->setListViewDataSource(&rows);
    ASSERT_EQ(list_->getItems().size(), 3u);
    // Content shorter than the view: the list's own pass placed the rows from the top.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(list_->getItem(static_cast<ssize_t>(i))->getPositionY(),
                        500 - 100 * static_cast<float>(i));
    }
    rows.calls.clear();
    // Offsets far to either side and back to rest: with all three rows already shown by cells of
    // their own, there is no other row to rebind to.
    for (float y : {-400.0f, 400.0f, 0.0f}) {
        setInnerY(y);
        step(3);
    }
    EXPECT_TRUE(rows.calls.empty());
    EXPECT_EQ(rowsShown(), (std::vector<int>{0, 1, 2}));
}

TEST_F(ReuseListViewTest, ScrollingRebindsCellsOnTheThirdStep) {
    Rows rows(50);
    list_->setItemModel(model(300, kCellHeight));
    list_->setListViewDataSource(&rows);
    // Besides passing the first check, this uses up a whole cycle of three steps, so the counts of
    // two and one below start from a fresh cycle.
    step(3);  // first check: nothing to move at the top
    rows.calls.clear();

    // Row 0 (y 4900) is 701 above the view's bottom: beyond the view plus one row.
    setInnerY(kViewHeight - 5000 + 201);
    step(2);
    EXPECT_TRUE(rows.calls.empty());
    step();
    ASSERT_EQ(rows.calls.size(), 1u);
    EXPECT_EQ(rows.calls[0].first, 8);
    EXPECT_EQ(rows.calls[0].second, list_->getItem(0));
    EXPECT_EQ(rowsShown(), (std::vector<int>{8, 1, 2, 3, 4, 5, 6, 7}));
    // The group is 8 cells of 100, so the cell drops by 800, from 4900 to 4100. Row 1 is 601 above
    // the view's bottom and stays put.
    EXPECT_FLOAT_EQ(list_->getItem(0)->getPositionY(), 4100);

    // Scrolling back to the top moves it above the group again, showing row 0.
    rows.calls.clear();
    list_->jumpToTop();
    // At the top the cell showing row 8 lies at 4100 - 4400 = -300, below the view, so it goes
    // back up by 800 to 4900.
    step(3);
    ASSERT_EQ(rows.calls.size(), 1u);
    EXPECT_EQ(rows.calls[0].first, 0);
    EXPECT_EQ(rowsShown(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    expectRowsInPlace(5000);
}

TEST_F(ReuseListViewTest, JumpToBottomSettlesOnTheLastRowsWithinTheContent) {
    Rows rows(50);
    list_->setItemModel(model(300, kCellHeight));
    list_->setListViewDataSource(&rows);
    step(3);
    list_->jumpToBottom();
    // Sixty steps give twenty checks. Moves are 8 rows each, so the cells of rows 0 and 1 need six
    // moves to reach 48 and 49, and the others five to reach 42 to 47.
    step(60);  // each check moves a cell by at most one group
    std::vector<int> shown = rowsShown();
    // Item order no longer follows row order here: item 0 shows row 48 while item 2 shows row 42.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<int>{42, 43, 44, 45, 46, 47, 48, 49}));
    expectRowsInPlace(5000);
    // A negative y would mean a cell was moved past row 49, below the end of the content.
    for (pf::ui::Widget* item : list_->getItems()) EXPECT_GE(item->getPositionY(), 0);

    list_->jumpToTop();
    step(60);
    EXPECT_EQ(rowsShown(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // The same limit at the other end: 4900 is the place of row 0, and anything higher would be a
    // row before it.
    for (pf::ui::Widget* item : list_->getItems()) EXPECT_LE(item->getPositionY(), 4900);
}

TEST_F(ReuseListViewTest, RefreshRefillsEveryCellWithoutMoving) {
    Rows rows(50);
    list_->setItemModel(model(300, kCellHeight));
    list_->setListViewDataSource(&rows);
    // Scrolled far enough for item 0 to show row 8, so item index and row differ when the refresh
    // runs. A refresh that used the item index as the row would fail the comparison below.
    setInnerY(kViewHeight - 5000 + 201);
    step(6);
    const pf::Vec2 inner = list_->getInnerContainerPosition();
    rows.calls.clear();
    list_->refreshData();
    ASSERT_EQ(rows.calls.size(), 8u);
    const std::vector<int> shown = rowsShown();
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(rows.calls[i].first, shown[i]);
        EXPECT_EQ(rows.calls[i].second, list_->getItem(static_cast<ssize_t>(i)));
    }
    EXPECT_EQ(list_->getInnerContainerPosition(), inner);
}

TEST_F(ReuseListViewTest, ReloadWithoutRowsEmptiesTheListAndTheTickIdles) {
    Rows rows(50);
    list_->setItemModel(model(300, kCellHeight));
    list_->setListViewDataSource(&rows);
    // The list learns of the new count from the reload that follows, which must also drop the
    // eight cells it had.
    rows.rows = 0;
    rows.calls.clear();
    list_->reloadData();
    EXPECT_TRUE(list_->getItems().empty());
    setInnerY(-1000);
    // Twelve steps cover four checks with no items to look at, and neither they nor the refresh
    // may ask for a row.
    step(12);
    list_->refreshData();
    EXPECT_TRUE(rows.calls.empty());

    // Rows coming back after an empty reload: the next tick bounds itself by the items.
    rows.rows = 50;
    step(12);
    EXPECT_TRUE(rows.calls.empty());
    list_->reloadData();
    EXPECT_EQ(list_->getItems().size(), 8u);
}

TEST_F(ReuseListViewTest, ZeroHeightModelStoresTheSourceButBuildsNothing) {
    Rows rows(50);
    // The number of cells comes from the view height over the cell height, which has no usable
    // result for a height of zero.
    list_->setItemModel(model(300, 0));
    pf::LogRecorder::clear();
    list_->setListViewDataSource(&rows);
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed: itemModel need ContentSize"));
    EXPECT_EQ(list_->getListViewDataSource(), &rows);
    EXPECT_TRUE(list_->getItems().empty());
    step(12);
    EXPECT_TRUE(rows.calls.empty());

    // The source was kept, so a usable model and a plain reload are enough to recover.
    list_->setItemModel(model(300, kCellHeight));
    list_->reloadData();
    EXPECT_EQ(list_->getItems().size(), 8u);
}

TEST_F(ReuseListViewTest, MissingModelOrSourceIsLogged) {
    Rows rows(5);
    pf::LogRecorder::clear();
    list_->setListViewDataSource(&rows);
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed: need setItemModel() first"));
    // The source is stored although the reload could not run, just as with a model of zero height.
    EXPECT_EQ(list_->getListViewDataSource(), &rows);
    EXPECT_TRUE(list_->getItems().empty());

    ReuseListView* other = ReuseListView::create();
    other->setItemModel(model(300, kCellHeight));
    pf::LogRecorder::clear();
    other->setListViewDataSource(nullptr);
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed: "));
    EXPECT_EQ(other->getListViewDataSource(), nullptr);
    // With a null source both calls must return without asking for a row count.
    other->reloadData();
    other->refreshData();
    EXPECT_TRUE(other->getItems().empty());
}

TEST_F(ReuseListViewTest, MarginAfterTheSourceIsLoggedButApplied) {
    Rows rows(50);
    list_->setItemModel(model(300, kCellHeight));
    list_->setListViewDataSource(&rows);
    pf::LogRecorder::clear();
    list_->setItemsMargin(5);
    EXPECT_TRUE(
        pf::LogRecorder::contains("Assert failed: need setItemsMargin() before setListViewDataSource"));
    EXPECT_FLOAT_EQ(list_->getItemsMargin(), 5);
    // The new margin reaches the content size through a reload: 5000 + 49 × 5 = 5245.
    list_->reloadData();
    EXPECT_FLOAT_EQ(list_->getInnerContainerSize().height, 50 * 100 + 49 * 5);
}

TEST_F(ReuseListViewTest, UpdateItemRebindsOneCell) {
    Rows rows(50);
    list_->setItemModel(model(300, kCellHeight));
    list_->setListViewDataSource(&rows);
    rows.calls.clear();
    // The arguments are the row, then the item index. The second call names an item that does not
    // exist and must be ignored, which is why one request is recorded and not two.
    list_->updateItem(30, 2);
    list_->updateItem(31, 99);
    ASSERT_EQ(rows.calls.size(), 1u);
    EXPECT_EQ(rows.calls[0].first, 30);
    EXPECT_EQ(rowsShown()[2], 30);
}

TEST_F(ReuseListViewTest, DescribesItselfAndItemPositionInView) {
    Rows rows(50);
    list_->setPosition(100, 20);
    list_->setItemModel(model(300, kCellHeight));
    list_->setListViewDataSource(&rows);
    EXPECT_EQ(list_->getDescription(), "ReuseListView");
    // The result is relative to the list, not the scene: 4900 + (600 - 5000) = 500, without the
    // list's own y of 20.
    EXPECT_FLOAT_EQ(list_->getItemPositionYInView(list_->getItem(0)), 500);
    EXPECT_FLOAT_EQ(list_->getItemPositionYInView(nullptr), 0);
}

}  // namespace
