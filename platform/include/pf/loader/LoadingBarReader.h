#pragma once
// The reader of "LoadingBar" entries ("LoadingBarReader"). Main thread only.

#include "pf/loader/NodeReader.h"

namespace pf {

class LoadingBarReader : public NodeReader {
public:
    // The single instance, created on first use and never destroyed.
    static LoadingBarReader* getInstance();
    // A ui::LoadingBar, with the options applied; autoreleased.
    Node* createNodeWithOptions(const LayoutNode& options) override;
    // Props "texture" (a resource), "percent", "direction" ("left" | "right"); then
    // the common keys.
    void setPropsWithOptions(Node* node, const LayoutNode& options) override;
};

}  // namespace pf
