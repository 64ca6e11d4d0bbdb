#pragma once
// A row of a TableView: a plain node the data source fills. The table shows it as a
// child of its inner container while the row is on screen. Main thread only.

#include <sys/types.h>

#include "pf/scene/Node.h"

namespace pf::ui {

class TableViewCell : public Node {
public:
    static constexpr ssize_t INVALID_INDEX = -1;

    static TableViewCell* create();
    // The row the cell shows; INVALID_INDEX while queued or never shown.
    ssize_t getIdx() const { return idx_; }
    void setIdx(ssize_t idx) { idx_ = idx; }
    // Forgets the row.
    void reset() { idx_ = INVALID_INDEX; }

private:
    ssize_t idx_ = INVALID_INDEX;
};

}  // namespace pf::ui
