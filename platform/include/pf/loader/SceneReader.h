#pragma once
// The reader of "Scene" entries ("SceneReader"). Main thread only.

#include "pf/loader/NodeReader.h"

namespace pf {

class SceneReader : public NodeReader {
public:
    // The single instance, created on first use and never destroyed.
    static SceneReader* getInstance();
    // A Scene, with the options applied; autoreleased.
    Node* createNodeWithOptions(const LayoutNode& options) override;
};

}  // namespace pf
