/*
 * Builds text fields from layout options. Each key that is present goes to one setter, and the
 * common node props follow through NodeReader. The setters run in the order written here, whatever
 * the order of the keys in the layout.
 */
#include "pf/loader/TextFieldReader.h"

#include "pf/ui/TextField.h"

namespace pf {

TextFieldReader* TextFieldReader::getInstance() {
    static TextFieldReader* instance = new TextFieldReader;
    return instance;
}

Node* TextFieldReader::createNodeWithOptions(const LayoutNode& options) {
    return createAndSet(ui::TextField::create(), options);
}

void TextFieldReader::setPropsWithOptions(Node* node, const LayoutNode& options) {
    if (auto* field = dynamic_cast<ui::TextField*>(node)) {
        // An empty string that is present still counts and is set. Only an absent key leaves the
        // field's text alone.
        if (auto text = options.propString("text")) field->setString(*text);
        if (auto placeholder = options.propString("placeholder")) field->setPlaceHolder(*placeholder);
        if (auto font = options.propString("fontName")) field->setFontName(*font);
        if (auto size = options.propFloat("fontSize")) field->setFontSize(*size);
        if (auto color = options.propColor4B("textColor")) field->setTextColor(*color);
        // The switch and the length are separate keys, so a layout that gives only maxLength does
        // not turn the limit on here.
        if (auto enabled = options.propBool("maxLengthEnabled")) field->setMaxLengthEnabled(*enabled);
        if (auto length = options.propInt("maxLength")) field->setMaxLength(*length);
        if (auto password = options.propBool("password")) field->setPasswordEnabled(*password);
    }
    NodeReader::setPropsWithOptions(node, options);
}

}  // namespace pf
