/*
 * Builds a ui::ImageView from a layout entry and sets its texture, scale9 flag and cap insets when
 * the node really is an image view. NodeReader::setPropsWithOptions then runs for whatever node
 * was passed.
 */
#include "pf/loader/ImageViewReader.h"

#include "loader/ReaderProps.h"
#include "pf/ui/ImageView.h"

namespace pf {

ImageViewReader* ImageViewReader::getInstance() {
    static ImageViewReader* instance = new ImageViewReader;
    return instance;
}

Node* ImageViewReader::createNodeWithOptions(const LayoutNode& options) {
    return createAndSet(ui::ImageView::create(), options);
}

void ImageViewReader::setPropsWithOptions(Node* node, const LayoutNode& options) {
    if (auto* image = dynamic_cast<ui::ImageView*>(node)) {
        reader_props::withResource(options, "image",
                                   [&](auto& file, auto type) { image->loadTexture(file, type); });
        // "scale9": false is applied; a missing or malformed value is skipped.
        if (auto scale9 = options.propBool("scale9")) image->setScale9Enabled(*scale9);
        if (auto insets = options.propRect("capInsets")) image->setCapInsets(*insets);
    }
    NodeReader::setPropsWithOptions(node, options);
}

}  // namespace pf
