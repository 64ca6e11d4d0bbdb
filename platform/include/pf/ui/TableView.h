#pragma once
// A scrolling table of rows served by a data source. Cells are children of the inner
// container while shown. Anchor (0, 0); touch-enabled; vertical by default. The content
// offset is the inner container's position. Main thread only.
//
// Cells: on reloadData and on every offset change, each row whose rectangle overlaps
// the view and has no cell gets one from tableCellAtIndex; a shown cell whose row left
// the view goes to the dequeue queue. A cell returned while it shows another row moves
// to the new row, leaving the old one empty. After reloadData the first rows are shown
// (at the top for TOP_DOWN). Rows stack from the top (TOP_DOWN) or the bottom
// (BOTTOM_UP); a horizontal table stacks from the left.

#include <sys/types.h>

#include <map>

#include "pf/ui/ScrollView.h"
#include "pf/ui/TableViewCell.h"
#include "pf/ui/TableViewDataSource.h"
#include "pf/ui/TableViewDelegate.h"

namespace pf::ui {

class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

    // A table of `size` over `dataSource` (not owned; may be null until set). Nothing is
    // asked of the source before reloadData.
    static TableView* create(TableViewDataSource* dataSource, const Size& size);
    ~TableView() override;
    bool initWithViewSize(const Size& size);
    // "TableView".
    std::string getDescription() const override;

    void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    // Not owned.
    void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }
    TableViewDelegate* getDelegate() const { return delegate_; }
    void setVerticalFillOrder(VerticalFillOrder order) { fillOrder_ = order; }
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

    // Queues every shown cell, re-reads the rows, shows the first rows, at once.
    void reloadData();
    // A queued cell (autoreleased, removed from the queue), or null.
    TableViewCell* dequeueCell();
    // The cell showing row `idx`, or null.
    TableViewCell* cellAtIndex(ssize_t idx) const;
    // Sets the inner position (clamped), at once; `animated` is ignored.
    void setContentOffset(const Vec2& offset, bool animated = false);
    Vec2 getContentOffset() const { return getInnerContainerPosition(); }

    std::size_t getQueuedCellCount() const { return queue_.size(); }

protected:
    Widget* createCloneInstance() override;
    void onInnerPositionChanged() override;
    void handleTouch(TouchEventType type, Widget* sender, Touch* touch) override;

private:
    bool isVertical() const;
    // The rectangle of row `idx` in the inner container.
    Rect rowRect(ssize_t idx) const;
    void readRows();
    void refreshCells();
    void queueCell(TableViewCell* cell);
    void showCell(ssize_t idx);
    TableViewCell* cellAtInnerPoint(const Vec2& point) const;

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::BOTTOM_UP;
    std::vector<Size> rowSizes_;
    std::vector<float> rowOffsets_;  // leading edge of each row along the scroll axis
    float contentLength_ = 0;
    std::map<ssize_t, TableViewCell*> shown_;  // row → cell (a child of the inner container)
    RefVector<TableViewCell> queue_;
    bool refreshing_ = false;
};

}  // namespace pf::ui
