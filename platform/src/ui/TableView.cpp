/*
 * Shows a list of rows using cells only for those in view. reloadData reads the row sizes from the
 * data source and sizes the container; from then on each container move runs refreshCells, which
 * queues cells whose rows left and asks the data source for cells for rows that entered. The data
 * source can reuse a queued cell through dequeueCell. The map of shown cells holds raw pointers,
 * so cells must enter and leave it together with their place in the container.
 */
#include "pf/ui/TableView.h"

#include <algorithm>

#include "pf/event/Touch.h"

namespace pf::ui {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& size) {
    auto* table = new (std::nothrow) TableView;
    if (table && table->initWithViewSize(size)) {
        // No rows are read yet, so the table stays empty until reloadData.
        table->dataSource_ = dataSource;
        table->autorelease();
        return table;
    }
    delete table;
    return nullptr;
}

TableView::~TableView() = default;

bool TableView::initWithViewSize(const Size& size) {
    if (!ScrollView::init()) return false;
    setContentSize(size);
    return true;
}

std::string TableView::getDescription() const { return "TableView"; }

// A table set to scroll in both directions is laid out as vertical.
bool TableView::isVertical() const { return getDirection() != Direction::HORIZONTAL; }

void TableView::readRows() {
    rowSizes_.clear();
    rowOffsets_.clear();
    contentLength_ = 0;
    const ssize_t count = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    for (ssize_t i = 0; i < count; ++i) {
        const Size size = dataSource_->tableCellSizeForIndex(this, i);
        rowSizes_.push_back(size);
        // An offset is the sum of the earlier lengths: rows of 40, 60 and 50 start at 0, 40 and
        // 100, and the total is 150.
        rowOffsets_.push_back(contentLength_);
        contentLength_ += isVertical() ? size.height : size.width;
    }
}

Rect TableView::rowRect(ssize_t idx) const {
    const auto i = static_cast<std::size_t>(idx);
    const Size& size = rowSizes_[i];
    if (!isVertical()) return Rect(rowOffsets_[i], 0, size.width, size.height);
    // In a container 150 high, the first row of 40 gets y = 150 - 0 - 40 = 110. Using the
    // container's height rather than the row total keeps a short list at the top when the
    // container is stretched to the view.
    const float fromBottom = fillOrder_ == VerticalFillOrder::TOP_DOWN
                                 ? getInnerContainerSize().height - rowOffsets_[i] - size.height
                                 : rowOffsets_[i];
    return Rect(0, fromBottom, size.width, size.height);
}

void TableView::reloadData() {
    retain();
    // Cells go back before the rows are read again, because their row numbers belong to the old
    // data.
    for (const auto& shown : std::map<ssize_t, TableViewCell*>(shown_)) queueCell(shown.second);
    shown_.clear();
    readRows();
    const Size& view = getContentSize();
    setInnerContainerSize(isVertical() ? Size(view.width, contentLength_)
                                       : Size(contentLength_, view.height));
    const bool fromTop = isVertical() && fillOrder_ == VerticalFillOrder::TOP_DOWN;
    moveInnerContainer(fromTop ? Vec2(0, topY()) : Vec2::ZERO);
    // Needed even after the move, which triggers no refresh if the position did not change.
    refreshCells();
    release();
}

void TableView::queueCell(TableViewCell* cell) {
    // Leaving the parent could drop the last reference before the queue takes the cell.
    cell->retain();
    if (cell->getParent()) cell->getParent()->removeChild(cell, false);
    cell->reset();
    if (!queue_.contains(cell)) queue_.pushBack(cell);
    cell->release();
}

TableViewCell* TableView::dequeueCell() {
    if (queue_.empty()) return nullptr;
    TableViewCell* cell = queue_.at(0);
    // Keeps the cell alive for the caller after the queue lets go of it; an unused one is freed
    // with the autorelease pool.
    cell->retain();
    cell->autorelease();
    queue_.erase(0);
    return cell;
}

TableViewCell* TableView::cellAtIndex(ssize_t idx) const {
    auto it = shown_.find(idx);
    return it == shown_.end() ? nullptr : it->second;
}

void TableView::setContentOffset(const Vec2& offset, bool animated) {
    (void)animated;
    moveInnerContainer(clampToContent(offset));
}

void TableView::onInnerPositionChanged() {
    ScrollView::onInnerPositionChanged();
    // Cells are updated first, so the delegate finds those of the new position.
    refreshCells();
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

// Rows that left the view give their cells to the queue; rows that entered it get one.
void TableView::refreshCells() {
    // The data source or a callback may move the container during a refresh; a nested run would
    // change the shown cells under the loops below.
    if (refreshing_ || rowSizes_.empty()) return;
    refreshing_ = true;
    const Vec2 inner = getInnerContainerPosition();
    // The visible area in container coordinates: a container at y = -200 shows what starts at y =
    // 200.
    const Rect view(-inner.x, -inner.y, getContentSize().width, getContentSize().height);
    const auto overlaps = [&view](const Rect& r) {
        // The strict comparisons leave out a row that merely touches the view's edge.
        return r.getMinX() < view.getMaxX() && r.getMaxX() > view.getMinX() && r.getMinY() < view.getMaxY() &&
               r.getMaxY() > view.getMinY();
    };
    // Iterates over a copy because the loop erases from the original.
    for (const auto& shown : std::map<ssize_t, TableViewCell*>(shown_)) {
        if (overlaps(rowRect(shown.first))) continue;
        shown_.erase(shown.first);
        queueCell(shown.second);
    }
    for (ssize_t i = 0; i < static_cast<ssize_t>(rowSizes_.size()); ++i) {
        if (!shown_.count(i) && overlaps(rowRect(i))) showCell(i);
    }
    refreshing_ = false;
}

void TableView::showCell(ssize_t idx) {
    TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
    // The row stays empty and is asked for again at the next refresh.
    if (!cell) return;
    cell->retain();
    for (auto it = shown_.begin(); it != shown_.end(); ++it) {
        if (it->second != cell) continue;
        shown_.erase(it);  // the cell moves; its old row stays empty
        break;
    }
    // A cell returned without being dequeued must leave the queue, or it could be handed to a
    // second row.
    queue_.eraseObject(cell);
    cell->setIdx(idx);
    cell->setPosition(rowRect(idx).origin);
    if (cell->getParent() != getInnerContainer()) {
        if (cell->getParent()) cell->getParent()->removeChild(cell, false);
        addChild(cell);
    }
    shown_[idx] = cell;
    cell->release();
}

TableViewCell* TableView::cellAtInnerPoint(const Vec2& point) const {
    for (const auto& shown : shown_) {
        if (rowRect(shown.first).containsPoint(point)) return shown.second;
    }
    return nullptr;
}

void TableView::handleTouch(TouchEventType type, Widget* sender, Touch* touch) {
    // Read before the base handler clears the drag flag. A touch relayed by a child widget has
    // another sender and does not count as a tap on a row.
    const bool tap = type == TouchEventType::ENDED && sender == this && !isScrolling();
    ScrollView::handleTouch(type, sender, touch);
    if (!tap || !delegate_ || !hitTest(touch->getLocation())) return;
    const Vec2 point = getInnerContainer()->convertToNodeSpace(touch->getLocation());
    if (TableViewCell* cell = cellAtInnerPoint(point)) delegate_->tableCellTouched(this, cell);
}

Widget* TableView::createCloneInstance() { return TableView::create(dataSource_, getContentSize()); }

}  // namespace pf::ui
