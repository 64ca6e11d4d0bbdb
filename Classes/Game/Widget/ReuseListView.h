#pragma once
// A vertical list that recycles its row widgets. A reload creates only as many cells as
// fit in the view plus two (clones of the item model), sizes the inner container for all
// rows and stacks the cells from the top; while the player scrolls, a tick (at most 24 a
// second) moves every cell that left the view by more than one row to the other end of
// the group and has the data source refill it for its new row. No cell is created while
// scrolling. Main thread only.
//
// Set-up order: setItemModel(cell built from its layout), optionally setItemsMargin,
// then setListViewDataSource(screen). After a data change: reloadData() (rows added,
// removed or reordered; jumps to the top) or refreshData() (same rows, new contents).
//
// Invariant: the items are cells 0 .. k-1 (k = min(rows, cell count)); item i shows row
// getReuseId(), and the rows shown are distinct.

#include <string>

#include "Game/Widget/LayoutNodeProtocol.h"
#include "Game/Widget/ListViewDataSource.h"
#include "Game/Widget/ReuseListViewCell.h"
#include "pf/ui/ListView.h"

class ReuseListView : public pf::ui::ListView, public LayoutNodeProtocol {
public:
    // An empty list; its per-frame update (scheduled by the scroll view) runs while the
    // list is in the running scene, from the step after it enters. Autoreleased, null on
    // failure.
    static ReuseListView* create();
    // "ReuseListView".
    std::string getDescription() const override;

    // The list's own update, then the recycling check once at least 1/24 s of frame time
    // has gathered since the last check (every third step at 60 steps a second).
    void update(float dt) override;

    // Nothing to bind: the list's content comes from its data source.
    void initAfterCreateNode() override {}
    virtual ListViewDataSource* getListViewDataSource() const { return dataSource_; }
    // Stores `source` (not owned) and reloads at once. A null source is logged and not
    // stored. Without an item model of positive width and height the source is stored
    // (logged) but no cell is built until a usable model is set and reloadData() runs.
    virtual void setListViewDataSource(ListViewDataSource* source);

    // Rebuilds the cells from the item model and jumps to the top, at once (logs
    // "reloadData will cause listview jumpToTop"). Without rows the list is emptied and
    // the other state is kept; without a source or a usable model nothing is built.
    void reloadData();
    // Asks the source to refill every cell for the row it shows, at once; nothing moves.
    void refreshData();
    // Item `itemIndex` shows row `rowIndex` from now on and is refilled at once; an item
    // index out of range is ignored.
    void updateItem(int rowIndex, int itemIndex);
    // The y of `widget`'s position in the list's own space (0 for a null or detached one).
    float getItemPositionYInView(pf::ui::Widget* widget) const;
    // Sets the gap between rows. Belongs before setListViewDataSource: with cells built it
    // logs an assertion and still changes the margin; recycling keeps the old distance
    // until the next reload.
    void setItemsMargin(float margin);

protected:
    // Clones of a ReuseListView are ReuseListViews.
    pf::ui::Widget* createCloneInstance() override;

private:
    // The model the cells are cloned from, when it is a cell with a positive size.
    ReuseListViewCell* usableItemModel() const;
    // Content height for `rows` rows of the current cell height and margin.
    float contentHeight(int rows) const;
    // Moves the cells that left the view by more than the buffer zone.
    void recycleCells(int rows);

    ListViewDataSource* dataSource_ = nullptr;
    int cellCount_ = 0;     // cells created by the last reload
    float bufferZone_ = 0;  // cell height plus item margin
    float cellHeight_ = 0;  // the item model's height
    float updateInterval_ = 1.0f / 24;
    float updateTimer_ = 0;
    float lastInnerContainerY_ = 0;
    float recycleDistance_ = 0;  // (cell height + margin) × cell count
};
