/*
 * Creates a Layer for a layout entry through createAndSet, using one shared reader instance.
 */
#include "pf/loader/LayerReader.h"

#include "pf/scene/Layer.h"

namespace pf {

LayerReader* LayerReader::getInstance() {
    static LayerReader* instance = new LayerReader;
    return instance;
}

Node* LayerReader::createNodeWithOptions(const LayoutNode& options) {
    return createAndSet(Layer::create(), options);
}

}  // namespace pf
