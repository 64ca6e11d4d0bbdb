#pragma once
// The reader of "ProjectNode" entries ("ProjectNodeReader"): a node built from another
// layout file. Main thread only.

#include "pf/loader/NodeReader.h"

namespace pf {

class ProjectNodeReader : public NodeReader {
public:
    // The single instance, created on first use and never destroyed.
    static ProjectNodeReader* getInstance();
    // The root of the entry's nested file, built as part of the load in progress
    // (LayoutLoader::createNestedNode: same callback, root not called back), with this
    // entry's common keys applied over the nested root's. Null (the entry is dropped)
    // when the entry names no file or the file cannot be built.
    Node* createNodeWithOptions(const LayoutNode& options) override;
};

}  // namespace pf
