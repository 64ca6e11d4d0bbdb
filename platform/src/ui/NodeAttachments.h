#pragma once
// Per-node attachments (editor data, layout component) kept beside the node. Each node
// with attachments owns one disabled scene-graph listener that holds them: the event
// dispatcher drops it when the node is destroyed, and the attachments go with it.

#include <memory>

#include "pf/EventListener.h"
#include "pf/ui/LayoutComponent.h"

namespace pf {

class ComExtensionData;

class NodeAttachments : public EventListener {
public:
    // The live attachments of `node`, or null.
    static NodeAttachments* find(const Node* node);
    // The live attachments of `node`, created and registered on first use.
    static NodeAttachments* bind(Node* node);

    // The parts; created on first use when `create` is true, else null when absent.
    ComExtensionData* extensionData(bool create);
    ui::LayoutComponent* layoutComponent(bool create);

    // Never dispatched (the listener stays disabled).
    void handleEvent(Event* event) override { (void)event; }

private:
    explicit NodeAttachments(const Node* node);
    ~NodeAttachments() override;

    const Node* node_;
    ComExtensionData* extensionData_ = nullptr;
    std::unique_ptr<ui::LayoutComponent> layout_;
};

}  // namespace pf
