/*
 * Builds a ui::Button from a layout entry and copies the button's own props onto it.
 * createNodeWithOptions passes a new button to createAndSet, while setPropsWithOptions applies
 * props to a node it is given and then calls the NodeReader version. getInstance hands out one
 * shared reader, made on first use.
 */
#include "pf/loader/ButtonReader.h"

#include "loader/ReaderProps.h"
#include "pf/ui/Button.h"

namespace pf {

ButtonReader* ButtonReader::getInstance() {
    static ButtonReader* instance = new ButtonReader;
    return instance;
}

Node* ButtonReader::createNodeWithOptions(const LayoutNode& options) {
    return createAndSet(ui::Button::create(), options);
}

void ButtonReader::setPropsWithOptions(Node* node, const LayoutNode& options) {
    using reader_props::withResource;
    if (auto* button = dynamic_cast<ui::Button*>(node)) {
        withResource(options, "normal",
                     [&](auto& file, auto type) { button->loadTextureNormal(file, type); });
        withResource(options, "pressed",
                     [&](auto& file, auto type) { button->loadTexturePressed(file, type); });
        withResource(options, "disabled",
                     [&](auto& file, auto type) { button->loadTextureDisabled(file, type); });
        // These tests ask whether a prop was decoded, not whether it is true: "scale9": false
        // still calls setScale9Enabled(false), and a missing key leaves the button as it was.
        if (auto scale9 = options.propBool("scale9")) button->setScale9Enabled(*scale9);
        if (auto insets = options.propRect("capInsets")) button->setCapInsets(*insets);
        if (auto font = options.propString("titleFont")) button->setTitleFontName(*font);
        if (auto size = options.propFloat("titleFontSize")) button->setTitleFontSize(*size);
        if (auto color = options.propColor3B("titleColor")) button->setTitleColor(*color);
        if (auto title = options.propString("title")) button->setTitleText(*title);
        if (auto zoom = options.propFloat("zoomScale")) button->setZoomScale(*zoom);
    }
    NodeReader::setPropsWithOptions(node, options);
}

}  // namespace pf
