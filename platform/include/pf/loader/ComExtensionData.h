#pragma once
// The editor-data component a layout file attaches to a node: the custom-property text
// and the action tag. Any node may carry one; it is created on first write and lives
// exactly as long as its node. Main thread only.
//
// Nodes have no component list of their own, so components are kept beside the node
// (keyed by it) by a disabled scene-graph listener of the node: they end when the
// dispatcher drops the node's listeners (its destruction, removeEventListenersForTarget,
// removeAllEventListeners, Director::resetForTests). The layout component
// (ui::LayoutComponent) is kept the same way.

#include <string>

#include "pf/base/Ref.h"

namespace pf {

class Node;

class ComExtensionData : public Ref {
public:
    // The component name layouts and getComponent use: "ComExtensionData".
    static const char* const NAME;

    // The component of `node`, or null when none was ever written (or node is null).
    static ComExtensionData* getFor(const Node* node);
    // The component of `node`, created (empty, action tag 0) on first use; owned by the
    // node's attachments. Null only for a null node.
    static ComExtensionData* bindTo(Node* node);

    const std::string& getName() const;
    const std::string& getCustomProperty() const { return customProperty_; }
    void setCustomProperty(const std::string& text) { customProperty_ = text; }
    int getActionTag() const { return actionTag_; }
    void setActionTag(int tag) { actionTag_ = tag; }

private:
    friend class NodeAttachments;
    ComExtensionData() = default;

    std::string customProperty_;
    int actionTag_ = 0;
};

// The component of `node` named `name` ("ComExtensionData" is the only kind), or null.
ComExtensionData* getComponent(const Node* node, const std::string& name);
// The custom-property text of `node` ("" when none).
std::string getCustomProperty(const Node* node);
// Writes the custom-property text of `node`, creating its component; null is ignored.
void setCustomProperty(Node* node, const std::string& text);

}  // namespace pf
