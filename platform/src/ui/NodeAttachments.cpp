#include "NodeAttachments.h"

#include <unordered_map>

#include "pf/ComExtensionData.h"
#include "pf/Director.h"
#include "pf/EventDispatcher.h"
#include "pf/Node.h"

namespace pf {
namespace {

const char* const kListenerId = "pf.node.attachments";

std::unordered_map<const Node*, NodeAttachments*>& registry() {
    static std::unordered_map<const Node*, NodeAttachments*> map;
    return map;
}

}  // namespace

NodeAttachments::NodeAttachments(const Node* node) : EventListener(Type::CUSTOM, kListenerId), node_(node) {
    setEnabled(false);
}

NodeAttachments::~NodeAttachments() {
    auto it = registry().find(node_);
    if (it != registry().end() && it->second == this) registry().erase(it);
    if (extensionData_) extensionData_->release();
}

NodeAttachments* NodeAttachments::find(const Node* node) {
    if (!node) return nullptr;
    auto it = registry().find(node);
    if (it == registry().end() || !it->second->isRegistered()) return nullptr;
    return it->second;
}

NodeAttachments* NodeAttachments::bind(Node* node) {
    if (!node) return nullptr;
    if (NodeAttachments* found = find(node)) return found;
    auto* attachments = new NodeAttachments(node);
    registry()[node] = attachments;
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(attachments, node);
    attachments->release();  // the dispatcher holds it now
    return attachments;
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
