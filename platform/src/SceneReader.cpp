/*
 * Pairs a new Scene with layout options through createAndSet; the reader itself is created on
 * first use.
 */
#include "pf/SceneReader.h"

#include "pf/Scene.h"

namespace pf {

SceneReader* SceneReader::getInstance() {
    static SceneReader* instance = new SceneReader;
    return instance;
}

Node* SceneReader::createNodeWithOptions(const LayoutNode& options) {
    return createAndSet(Scene::create(), options);
}

}  // namespace pf
