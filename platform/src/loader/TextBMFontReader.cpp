/*
 * Builds bitmap font labels from layout options, setting the font file and the string before the
 * common node props that NodeReader applies.
 */
#include "pf/loader/TextBMFontReader.h"

#include "pf/ui/TextBMFont.h"

namespace pf {

TextBMFontReader* TextBMFontReader::getInstance() {
    static TextBMFontReader* instance = new TextBMFontReader;
    return instance;
}

Node* TextBMFontReader::createNodeWithOptions(const LayoutNode& options) {
    return createAndSet(ui::TextBMFont::create(), options);
}

void TextBMFontReader::setPropsWithOptions(Node* node, const LayoutNode& options) {
    if (auto* text = dynamic_cast<ui::TextBMFont*>(node)) {
        // The font file goes first, so it is already set when the string arrives.
        if (auto fnt = options.propString("fnt")) text->setFntFile(*fnt);
        if (auto string = options.propString("text")) text->setString(*string);
    }
    NodeReader::setPropsWithOptions(node, options);
}

}  // namespace pf
