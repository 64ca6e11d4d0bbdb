/*
 * Shows many rows with a small group of cloned cells that are moved and refilled as the content
 * scrolls. reloadData measures the model, builds the group and derives the distances that
 * recycleCells later relies on, so a change of model, margin or view height reaches them only
 * through another reload. From then on update compares the inner container's position with the one
 * of the last check to learn the direction, and recycleCells shifts cells by whole group lengths.
 * A cell's reuse id, not its item index, tells which row it shows.
 */
#include "Game/Widget/ReuseListView.h"

#include <cmath>

#include "pf/base/Log.h"

ReuseListView* ReuseListView::create() { return pf::createAutoreleased<ReuseListView>(); }

std::string ReuseListView::getDescription() const { return "ReuseListView"; }

pf::ui::Widget* ReuseListView::createCloneInstance() { return ReuseListView::create(); }

void ReuseListView::setListViewDataSource(ListViewDataSource* source) {
    PF_ASSERT(source, "");
    const pf::ui::Widget* model = getItemModel();
    PF_ASSERT(model, "need setItemModel() first");
    if (model) {
        const pf::Size& size = model->getContentSize();
        PF_ASSERT(size.width > 0 && size.height > 0, "itemModel need ContentSize");
    }
    if (!source) return;
    dataSource_ = source;
    reloadData();
}

void ReuseListView::setItemsMargin(float margin) {
    PF_ASSERT(getItems().empty(), "need setItemsMargin() before setListViewDataSource");
    ListView::setItemsMargin(margin);
}

ReuseListViewCell* ReuseListView::usableItemModel() const {
    pf::ui::Widget* model = getItemModel();
    if (!model) return nullptr;
    auto* cell = dynamic_cast<ReuseListViewCell*>(model);
    if (!cell) {
        pf::log("ReuseListView: the item model is not a ReuseListViewCell");
        return nullptr;
    }
    const pf::Size& size = cell->getContentSize();
    return size.width > 0 && size.height > 0 ? cell : nullptr;
}

float ReuseListView::contentHeight(int rows) const {
    // There is one gap fewer than there are rows: 10 rows of height 100 with margin 10 give 1000 +
    // 90 = 1090.
    return cellHeight_ * static_cast<float>(rows) + static_cast<float>(rows - 1) * getItemsMargin();
}

void ReuseListView::reloadData() {
    pf::log("reloadData will cause listview jumpToTop");
    if (!dataSource_) return;
    const float margin = getItemsMargin();
    const int rows = dataSource_->numberOfCellsInListView(this);
    removeAllItems();
    if (rows <= 0) return;
    ReuseListViewCell* model = usableItemModel();
    if (!model) {
        pf::log("ReuseListView: no item model with a positive size, no cells built");
        return;
    }

    const float viewHeight = getContentSize().height;
    cellHeight_ = model->getContentSize().height;
    // A view of 450 with cells of 100 gives ceil(4.5) + 2 = 7 cells. The margin is left out of the
    // division, so a positive margin only makes the group longer than strictly needed.
    cellCount_ = static_cast<int>(std::ceil(viewHeight / cellHeight_) + 2);
    bufferZone_ = cellHeight_ + margin;
    setGravity(Gravity::CENTER_VERTICAL);
    for (int i = 0; i < rows && i < cellCount_; ++i) {
        auto* cell = dynamic_cast<ReuseListViewCell*>(model->clone());
        if (!cell) {
            pf::log("ReuseListView: cloning the item model failed");
            break;
        }
        cell->setReuseId(i);
        pushBackCustomItem(cell);
    }
    // One group length, here 110 * 7 = 770 for cells of 100 with margin 10. When all rows fit in
    // the group and the margin is not negative, this exceeds the content height, so the bounds in
    // recycleCells keep every cell in place.
    recycleDistance_ = (cellHeight_ + margin) * static_cast<float>(cellCount_);
    // The list lays out the built items before the inner container is sized for all rows and the
    // cells are placed by hand, so those values are set last.
    forceDoLayout();

    const float content = contentHeight(rows);
    setInnerContainerSize(pf::Size(getInnerContainerSize().width, content));
    const int itemCount = static_cast<int>(getItems().size());
    for (int i = 0; i < itemCount; ++i) {
        // Content shorter than the view keeps the positions the list's own layout gave. Otherwise
        // y counts up from the bottom: with content 1090, cells of 100 and margin 10, item 0 goes
        // to 990 and item 1 to 880.
        if (content >= viewHeight) {
            const float fi = static_cast<float>(i);
            getItem(i)->setPositionY(content - (fi + 1) * cellHeight_ - fi * margin);
        }
        updateItem(i, i);
    }
    jumpToTop();
}

void ReuseListView::refreshData() {
    if (!dataSource_) return;
    const int itemCount = static_cast<int>(getItems().size());
    for (int i = 0; i < itemCount; ++i) {
        auto* cell = dynamic_cast<ReuseListViewCell*>(getItem(i));
        // The reuse id is passed because item index and row differ once a cell has been recycled.
        if (cell) dataSource_->updateCellAtIndex(this, cell->getReuseId(), cell);
    }
}

void ReuseListView::updateItem(int rowIndex, int itemIndex) {
    auto* cell = dynamic_cast<ReuseListViewCell*>(getItem(itemIndex));
    if (!cell) return;
    cell->setReuseId(rowIndex);
    if (dataSource_) dataSource_->updateCellAtIndex(this, rowIndex, cell);
}

float ReuseListView::getItemPositionYInView(pf::ui::Widget* widget) const {
    if (!widget || !widget->getParent()) return 0;
    const pf::Vec2 world = widget->getParent()->convertToWorldSpace(widget->getPosition());
    return convertToNodeSpace(world).y;
}

void ReuseListView::update(float dt) {
    ListView::update(dt);
    if (!dataSource_) return;
    updateTimer_ += dt;
    if (updateTimer_ < updateInterval_) return;
    const int rows = dataSource_->numberOfCellsInListView(this);
    if (rows <= 0) return;
    updateTimer_ = 0;
    recycleCells(rows);
    // Stored after recycleCells, which needs the old value to tell the direction of movement.
    lastInnerContainerY_ = getInnerContainerPosition().y;
}

void ReuseListView::recycleCells(int rows) {
    const float content = contentHeight(rows);
    const float viewHeight = getContentSize().height;
    const float innerY = getInnerContainerPosition().y;
    const bool movingDown = innerY < lastInnerContainerY_;
    // While the content stands still both ends are checked, so cells left behind by a
    // move of more than one group per check (a jump) still settle around the view.
    const bool still = innerY == lastInnerContainerY_;
    const int itemCount = static_cast<int>(getItems().size());
    for (int i = 0; i < cellCount_ && i < rows && i < itemCount; ++i) {
        auto* cell = dynamic_cast<ReuseListViewCell*>(getItem(i));
        if (!cell) continue;
        const float y = getItemPositionYInView(cell);
        const float p = cell->getPositionY();
        // A cell that sank below the view moves up one group and takes a row that many places
        // earlier. The content bound stops it from going above row 0: with content 1090 and
        // distance 770, a cell at 220 may move to 990, while one at 660 stays.
        if ((movingDown || still) && y < -bufferZone_ && p + recycleDistance_ < content) {
            cell->setPositionY(p + recycleDistance_);
            updateItem(cell->getReuseId() - itemCount, i);
        } else if (!movingDown && y > bufferZone_ + viewHeight && p - recycleDistance_ >= 0) {
            // The reverse move: row 0 at 990 drops to 220 and becomes row 7, whose own place is
            // 1090 - 800 - 70 = 220. Position and row thus stay in step, and the lower bound of 0
            // keeps cells from passing the last row.
            cell->setPositionY(p - recycleDistance_);
            updateItem(cell->getReuseId() + itemCount, i);
        }
    }
}
