/*
 * Builds a ui::Layout panel from a layout entry and applies its background colour, opacity, image
 * and clipping. Colour, opacity and clipping are touched only when their prop decodes, and
 * NodeReader::setPropsWithOptions runs last for any node.
 */
#include "pf/loader/LayoutReader.h"

#include <algorithm>

#include "loader/ReaderProps.h"
#include "pf/ui/Layout.h"

namespace pf {

LayoutReader* LayoutReader::getInstance() {
    static LayoutReader* instance = new LayoutReader;
    return instance;
}

Node* LayoutReader::createNodeWithOptions(const LayoutNode& options) {
    return createAndSet(ui::Layout::create(), options);
}

void LayoutReader::setPropsWithOptions(Node* node, const LayoutNode& options) {
    if (auto* panel = dynamic_cast<ui::Layout*>(node)) {
        if (auto color = options.propColor3B("bgColor")) {
            panel->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
            panel->setBackGroundColor(*color);
        }
        if (auto opacity = options.propInt("bgOpacity")) {
            // Clamped before the narrowing cast, which would otherwise wrap: 300 becomes 255
            // rather than 44, and -20 becomes 0.
            panel->setBackGroundColorOpacity(static_cast<unsigned char>(std::clamp(*opacity, 0, 255)));
        }
        reader_props::withResource(options, "bgImage",
                                   [&](auto& file, auto type) { panel->setBackGroundImage(file, type); });
        if (auto clipping = options.propBool("clipping")) panel->setClippingEnabled(*clipping);
    }
    NodeReader::setPropsWithOptions(node, options);
}

}  // namespace pf
