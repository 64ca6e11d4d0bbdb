#pragma once
// The reader of "TextBMFont" entries ("TextBMFontReader"). Main thread only.

#include "pf/loader/NodeReader.h"

namespace pf {

class TextBMFontReader : public NodeReader {
public:
    // The single instance, created on first use and never destroyed.
    static TextBMFontReader* getInstance();
    // A ui::TextBMFont, with the options applied; autoreleased.
    Node* createNodeWithOptions(const LayoutNode& options) override;
    // Props "fnt" (a missing font is logged) and "text"; then the common keys.
    void setPropsWithOptions(Node* node, const LayoutNode& options) override;
};

}  // namespace pf
