/*
 * Finds or lazily creates the attachment object that a node carries, which in turn creates its
 * editor data and layout component on first request. The editor data is a counted object released
 * in the destructor, while the layout component is freed by its unique_ptr.
 */
#include "ui/NodeAttachments.h"

#include "pf/loader/ComExtensionData.h"
#include "pf/scene/Node.h"

namespace pf {

NodeAttachments::~NodeAttachments() {
    if (extensionData_) extensionData_->release();
}

NodeAttachments* NodeAttachments::find(const Node* node) {
    return node ? dynamic_cast<NodeAttachments*>(node->getAttachment()) : nullptr;
}

NodeAttachments* NodeAttachments::bind(Node* node) {
    if (!node) return nullptr;
    if (NodeAttachments* found = find(node)) return found;
    auto attachments = std::make_unique<NodeAttachments>();
    // Taken before the move, which leaves the unique_ptr null.
    NodeAttachments* raw = attachments.get();
    node->setAttachment(std::move(attachments));
    return raw;
}

ComExtensionData* NodeAttachments::extensionData(bool create) {
    if (!extensionData_ && create) extensionData_ = new ComExtensionData();
    return extensionData_;
}

ui::LayoutComponent* NodeAttachments::layoutComponent(bool create) {
    if (!layout_ && create) layout_ = std::make_unique<ui::LayoutComponent>();
    return layout_.get();
}

}  // namespace pf
