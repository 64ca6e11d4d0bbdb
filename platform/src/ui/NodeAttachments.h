#pragma once
// Per-node attachments (editor data, layout component), held in the node's attachment
// slot and destroyed with the node.

#include <memory>

#include "pf/scene/Node.h"
#include "pf/ui/LayoutComponent.h"

namespace pf {

class ComExtensionData;

class NodeAttachments : public NodeAttachment {
public:
    // The live attachments of `node`, or null.
    static NodeAttachments* find(const Node* node);
    // The live attachments of `node`, created and registered on first use.
    static NodeAttachments* bind(Node* node);

    // The parts; created on first use when `create` is true, else null when absent.
    ComExtensionData* extensionData(bool create);
    ui::LayoutComponent* layoutComponent(bool create);

    NodeAttachments() = default;
    ~NodeAttachments() override;
    NodeAttachments(const NodeAttachments&) = delete;
    NodeAttachments& operator=(const NodeAttachments&) = delete;

private:
    ComExtensionData* extensionData_ = nullptr;
    std::unique_ptr<ui::LayoutComponent> layout_;
};

}  // namespace pf
