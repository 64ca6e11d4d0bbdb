#pragma once
// The reader of "Sprite" entries ("SpriteReader"). Main thread only.

#include "pf/loader/NodeReader.h"

namespace pf {

class SpriteReader : public NodeReader {
public:
    // The single instance, created on first use and never destroyed.
    static SpriteReader* getInstance();
    // A Sprite, with the options applied; autoreleased.
    Node* createNodeWithOptions(const LayoutNode& options) override;
    // Props "frame" (a sprite-frame name) or "file" (a resource), and "blend" [src, dst];
    // a picture that cannot load is logged and the sprite stays empty. Then the common keys.
    void setPropsWithOptions(Node* node, const LayoutNode& options) override;
};

}  // namespace pf
