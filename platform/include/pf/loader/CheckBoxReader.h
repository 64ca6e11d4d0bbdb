#pragma once
// The reader of "CheckBox" entries ("CheckBoxReader"). Main thread only.

#include "pf/loader/NodeReader.h"

namespace pf {

class CheckBoxReader : public NodeReader {
public:
    // The single instance, created on first use and never destroyed.
    static CheckBoxReader* getInstance();
    // A ui::CheckBox, with the options applied; autoreleased.
    Node* createNodeWithOptions(const LayoutNode& options) override;
    // Props "background", "backgroundSelected", "cross", "backgroundDisabled",
    // "crossDisabled" (resources) and "selected" (no event); then the common keys.
    void setPropsWithOptions(Node* node, const LayoutNode& options) override;
};

}  // namespace pf
