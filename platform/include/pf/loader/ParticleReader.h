#pragma once
// The reader of "Particle" entries ("ParticleReader"). Main thread only.

#include "pf/loader/NodeReader.h"

namespace pf {

class ParticleReader : public NodeReader {
public:
    // The single instance, created on first use and never destroyed.
    static ParticleReader* getInstance();
    // A ParticleSystemQuad from props "plist", with the options applied; autoreleased.
    // A missing plist is logged and gives an endless system without texture.
    Node* createNodeWithOptions(const LayoutNode& options) override;
    // Props: "blend" [src, dst]; then the common keys.
    void setPropsWithOptions(Node* node, const LayoutNode& options) override;
};

}  // namespace pf
