#pragma once
// The reader of "PageView" entries ("PageViewReader"). Main thread only.

#include "pf/loader/ScrollViewReader.h"

namespace pf {

class PageViewReader : public ScrollViewReader {
public:
    // The single instance, created on first use and never destroyed.
    static PageViewReader* getInstance();
    // A ui::PageView, with the options applied; autoreleased.
    Node* createNodeWithOptions(const LayoutNode& options) override;
};

}  // namespace pf
