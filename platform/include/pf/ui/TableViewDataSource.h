#pragma once
// What a TableView asks of its rows. Called on the main thread during reloadData and
// offset changes.

#include <sys/types.h>

#include "pf/base/Geometry.h"

namespace pf::ui {

class TableView;
class TableViewCell;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // The size of row `idx`.
    virtual Size tableCellSizeForIndex(TableView* table, ssize_t idx) = 0;
    // The cell for row `idx` (a dequeued one, a new one, or one the source keeps). Null
    // leaves the row empty.
    virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
    virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
};

}  // namespace pf::ui
