#pragma once
// The reader of "Text" entries ("TextReader"). Main thread only.

#include "pf/loader/NodeReader.h"

namespace pf {

class TextReader : public NodeReader {
public:
    // The single instance, created on first use and never destroyed.
    static TextReader* getInstance();
    // A ui::Text, with the options applied; autoreleased.
    Node* createNodeWithOptions(const LayoutNode& options) override;
    // Props "fontName", "fontSize", "text", "textColor" [r,g,b(,a)], "areaSize",
    // "hAlign", "vAlign", "outline" {"color", "width"}, "shadow" {"color", "offset", "blur"};
    // then the common keys.
    void setPropsWithOptions(Node* node, const LayoutNode& options) override;
};

}  // namespace pf
