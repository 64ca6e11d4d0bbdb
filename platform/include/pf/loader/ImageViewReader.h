#pragma once
// The reader of "ImageView" entries ("ImageViewReader"). Main thread only.

#include "pf/loader/NodeReader.h"

namespace pf {

class ImageViewReader : public NodeReader {
public:
    // The single instance, created on first use and never destroyed.
    static ImageViewReader* getInstance();
    // A ui::ImageView, with the options applied; autoreleased.
    Node* createNodeWithOptions(const LayoutNode& options) override;
    // Props "image" (a resource), "scale9", "capInsets"; then the common keys.
    void setPropsWithOptions(Node* node, const LayoutNode& options) override;
};

}  // namespace pf
