#pragma once
// What a ReuseListView asks of the screen that owns it: the number of rows and the
// contents of one row. Not owned by the list; it must outlive the list's use of it.
// Main thread only.

class ReuseListView;
class ReuseListViewCell;

class ListViewDataSource {
public:
    virtual ~ListViewDataSource() = default;
    // Fills `cell` with the data of row `index`; called during reloads, refreshes and
    // whenever scrolling moves the cell to another row.
    virtual void updateCellAtIndex(ReuseListView* list, int index, ReuseListViewCell* cell) = 0;
    // The number of rows the list shows now.
    virtual int numberOfCellsInListView(ReuseListView* list) = 0;
};
