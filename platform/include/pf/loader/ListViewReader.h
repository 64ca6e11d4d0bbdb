#pragma once
// The reader of "ListView" entries ("ListViewReader"). Main thread only.

#include "pf/loader/ScrollViewReader.h"

namespace pf {

class ListViewReader : public ScrollViewReader {
public:
    // The single instance, created on first use and never destroyed.
    static ListViewReader* getInstance();
    // A ui::ListView, with the options applied; autoreleased.
    Node* createNodeWithOptions(const LayoutNode& options) override;
    // The scroll view's props and the common keys, then props "gravity" and "itemMargin".
    void setPropsWithOptions(Node* node, const LayoutNode& options) override;
};

}  // namespace pf
