/*
 * Builds a ui::CheckBox from a layout entry, loading its background and cross textures and then
 * its selected state. setPropsWithOptions accepts any node: one that is not a check box skips this
 * part and still goes to NodeReader::setPropsWithOptions. The reader is a single instance created
 * on first use.
 */
#include "pf/loader/CheckBoxReader.h"

#include "loader/ReaderProps.h"
#include "pf/ui/CheckBox.h"

namespace pf {

CheckBoxReader* CheckBoxReader::getInstance() {
    static CheckBoxReader* instance = new CheckBoxReader;
    return instance;
}

Node* CheckBoxReader::createNodeWithOptions(const LayoutNode& options) {
    return createAndSet(ui::CheckBox::create(), options);
}

void CheckBoxReader::setPropsWithOptions(Node* node, const LayoutNode& options) {
    using reader_props::withResource;
    if (auto* box = dynamic_cast<ui::CheckBox*>(node)) {
        withResource(options, "background", [&](auto& f, auto t) { box->loadTextureBackGround(f, t); });
        withResource(options, "backgroundSelected",
                     [&](auto& f, auto t) { box->loadTextureBackGroundSelected(f, t); });
        withResource(options, "cross", [&](auto& f, auto t) { box->loadTextureFrontCross(f, t); });
        withResource(options, "backgroundDisabled",
                     [&](auto& f, auto t) { box->loadTextureBackGroundDisabled(f, t); });
        withResource(options, "crossDisabled",
                     [&](auto& f, auto t) { box->loadTextureFrontCrossDisabled(f, t); });
        // An explicit false is applied too, since the test is for presence.
        if (auto selected = options.propBool("selected")) box->setSelected(*selected);
    }
    NodeReader::setPropsWithOptions(node, options);
}

}  // namespace pf
