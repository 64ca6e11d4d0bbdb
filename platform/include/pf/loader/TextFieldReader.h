#pragma once
// The reader of "TextField" entries ("TextFieldReader"). Main thread only.

#include "pf/loader/NodeReader.h"

namespace pf {

class TextFieldReader : public NodeReader {
public:
    // The single instance, created on first use and never destroyed.
    static TextFieldReader* getInstance();
    // A ui::TextField, with the options applied; autoreleased.
    Node* createNodeWithOptions(const LayoutNode& options) override;
    // Props "text", "placeholder", "fontName", "fontSize", "textColor",
    // "maxLengthEnabled", "maxLength", "password"; then the common keys.
    void setPropsWithOptions(Node* node, const LayoutNode& options) override;
};

}  // namespace pf
