/*
 * Creates a Scene for a layout entry and hands it to createAndSet with the options.
 */
#include "pf/loader/SceneReader.h"

#include "pf/scene/Scene.h"

namespace pf {

SceneReader* SceneReader::getInstance() {
    static SceneReader* instance = new SceneReader;
    return instance;
}

Node* SceneReader::createNodeWithOptions(const LayoutNode& options) {
    return createAndSet(Scene::create(), options);
}

}  // namespace pf
