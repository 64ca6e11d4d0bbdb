#pragma once
// The reader of "ScrollView" entries ("ScrollViewReader"). Main thread only.

#include "pf/loader/LayoutReader.h"

namespace pf {

class ScrollViewReader : public LayoutReader {
public:
    // The single instance, created on first use and never destroyed.
    static ScrollViewReader* getInstance();
    // A ui::ScrollView, with the options applied; autoreleased.
    Node* createNodeWithOptions(const LayoutNode& options) override;
    // Props "direction", "innerSize" (applied after the view's own size), "bounce", the
    // panel's props and the common keys.
    void setPropsWithOptions(Node* node, const LayoutNode& options) override;
};

}  // namespace pf
