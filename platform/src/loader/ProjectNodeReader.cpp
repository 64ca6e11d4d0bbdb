/*
 * Embeds one layout in another: it builds the nested file's node and passes it to createAndSet
 * with the options of the embedding entry.
 */
#include "pf/loader/ProjectNodeReader.h"

#include "pf/base/Log.h"
#include "pf/loader/LayoutLoader.h"

namespace pf {

ProjectNodeReader* ProjectNodeReader::getInstance() {
    static ProjectNodeReader* instance = new ProjectNodeReader;
    return instance;
}

Node* ProjectNodeReader::createNodeWithOptions(const LayoutNode& options) {
    // Without a file there is nothing to build, so callers must accept a null node.
    if (options.getNestedFile().empty()) {
        log("layout %s: ProjectNode without file", options.getSourceFile().c_str());
        return nullptr;
    }
    return createAndSet(LayoutLoader::createNestedNode(options.getNestedFile()), options);
}

}  // namespace pf
