#pragma once
// The interface of every class the layout loader builds from a layout file, and the
// per-node callback every layout-loading call site hands to the loader. Main thread only.
//
// Order of initAfterCreateNode within one load: each node after all nodes below it and
// before its parent; siblings in file order; a nested file's root once, as a child of the
// outer tree. The loader never calls it for the root of the file it was asked for: the
// caller casts, sizes and places the root, then calls root->initAfterCreateNode() itself.

#include <string>
#include <vector>

namespace pf {
class Node;
class Ref;
}  // namespace pf

class LayoutNodeProtocol {
public:
    virtual ~LayoutNodeProtocol() = default;

    // Runs once per built node, after its whole subtree is built, attached and initialised:
    // the class finds its child widgets, binds its handlers and fills in its content here.
    virtual void initAfterCreateNode() = 0;

    // Developer aid: writes to the log a member declaration for every descendant of `node`
    // whose name begins with "_", then the statements that bind them, each block between
    // banner lines naming the class (parseClassName of `typeName`). Null node: nothing.
    void printAllBindingWidget(pf::Node* node, const char* typeName);
    // Visits the children of `node` depth first (children before the child itself) and,
    // for each one named "_...", logs its mode-0 declaration or mode-1 binding lines and
    // appends the handler lines of buttons to `lines`. Null children are skipped.
    void printNodeChild(pf::Node* node, int mode, std::vector<std::string>& lines,
                        const std::string& className);
    // Logs an empty line, then each of `lines` as it stands.
    void printTempVec(const std::vector<std::string>& lines);
    // The text from the first ASCII letter that follows a decimal digit to the end, or the
    // whole text when there is none: a run-time type name "9HomeLayer" gives "HomeLayer".
    std::string parseClassName(const std::string& text) const;
};

// The loader's per-node callback: calls initAfterCreateNode() on `object` when it
// implements LayoutNodeProtocol; does nothing for null or any other object.
void csbNodeLoadCallback(pf::Ref* object);
