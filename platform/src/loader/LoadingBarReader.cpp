/*
 * Builds loading bars from layout options. The bar's texture, direction and percentage are set
 * first, and the props common to nodes follow through NodeReader. A node of another type skips the
 * bar part but still gets the common props.
 */
#include "pf/loader/LoadingBarReader.h"

#include "loader/ReaderProps.h"
#include "pf/ui/LoadingBar.h"

namespace pf {

LoadingBarReader* LoadingBarReader::getInstance() {
    static LoadingBarReader* instance = new LoadingBarReader;
    return instance;
}

Node* LoadingBarReader::createNodeWithOptions(const LayoutNode& options) {
    return createAndSet(ui::LoadingBar::create(), options);
}

void LoadingBarReader::setPropsWithOptions(Node* node, const LayoutNode& options) {
    using Direction = ui::LoadingBar::Direction;
    if (auto* bar = dynamic_cast<ui::LoadingBar*>(node)) {
        // The callback gets the resource name with its texture type: PLIST for a sprite frame,
        // LOCAL for a file.
        reader_props::withResource(options, "texture",
                                   [&](auto& file, auto type) { bar->loadTexture(file, type); });
        if (auto direction = reader_props::propEnum<Direction>(
                options, "direction", {{"left", Direction::LEFT}, {"right", Direction::RIGHT}}))
            bar->setDirection(*direction);
        if (auto percent = options.propFloat("percent")) bar->setPercent(*percent);
    }
    // Runs after loadTexture, so a size given in the layout is applied last.
    NodeReader::setPropsWithOptions(node, options);
}

}  // namespace pf
