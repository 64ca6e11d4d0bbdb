#pragma once
// The reader of "Layer" entries ("LayerReader"). Main thread only.

#include "pf/loader/NodeReader.h"

namespace pf {

class LayerReader : public NodeReader {
public:
    // The single instance, created on first use and never destroyed.
    static LayerReader* getInstance();
    // A Layer, with the options applied; autoreleased.
    Node* createNodeWithOptions(const LayoutNode& options) override;
};

}  // namespace pf
