#pragma once
// A row widget of a ReuseListView: a panel that remembers which row it shows. Cells are
// clones of the list's item model; cloning copies the model's widget children and then
// initialises the clone and its children as if they had been loaded from a layout, so
// every cell binds its own widgets and handlers. Main thread only.

#include "pf/ui/Layout.h"

class ReuseListViewCell : public pf::ui::Layout {
public:
    // An empty cell, autoreleased; null when initialisation fails.
    static ReuseListViewCell* create();

    // The row the cell currently shows (0 at construction).
    virtual int getReuseId() const { return reuseId_; }
    virtual void setReuseId(int reuseId) { reuseId_ = reuseId; }

protected:
    // A new ReuseListViewCell; a subclass returns its own create() so that clones of its
    // model are of its class.
    pf::ui::Widget* createCloneInstance() override;
    // Clones each widget child of `model`, runs initAfterCreateNode() on every clone that
    // is a LayoutNodeProtocol and adds it; then runs this cell's own initAfterCreateNode()
    // when the cell is a LayoutNodeProtocol.
    void copyClonedWidgetChildren(pf::ui::Widget* model) override;

private:
    int reuseId_ = 0;
};
