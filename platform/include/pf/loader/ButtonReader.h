#pragma once
// The reader of "Button" entries ("ButtonReader"). Main thread only.

#include "pf/loader/NodeReader.h"

namespace pf {

class ButtonReader : public NodeReader {
public:
    // The single instance, created on first use and never destroyed.
    static ButtonReader* getInstance();
    // A ui::Button, with the options applied; autoreleased.
    Node* createNodeWithOptions(const LayoutNode& options) override;
    // Props "normal", "pressed", "disabled" (resources), "scale9", "capInsets",
    // "title", "titleFont", "titleFontSize", "titleColor", "zoomScale"; then the common keys.
    void setPropsWithOptions(Node* node, const LayoutNode& options) override;
};

}  // namespace pf
