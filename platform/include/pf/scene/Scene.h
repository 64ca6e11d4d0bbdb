#pragma once
// The root of a tree the director runs: a window-sized node, anchor (0.5,0.5) ignored
// for position. The director swaps scenes at the start of a step.

#include "pf/scene/Node.h"

namespace pf {

class Scene : public Node {
public:
    // An empty window-sized scene, autoreleased.
    static Scene* create();
    Scene();
    // "<Scene | Tag = %d>".
    std::string getDescription() const override;
};

}  // namespace pf
