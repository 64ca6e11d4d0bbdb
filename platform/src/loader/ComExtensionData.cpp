/*
 * Reads and writes the extension data tied to a node through NodeAttachments. Reads go through
 * getFor, which looks up with find and may yield null; writes go through bindTo, which uses bind,
 * and are dropped if that yields null.
 */
#include "pf/loader/ComExtensionData.h"

#include "ui/NodeAttachments.h"

namespace pf {

const char* const ComExtensionData::NAME = "ComExtensionData";

ComExtensionData* ComExtensionData::getFor(const Node* node) {
    NodeAttachments* attachments = NodeAttachments::find(node);
    return attachments ? attachments->extensionData(false) : nullptr;
}

ComExtensionData* ComExtensionData::bindTo(Node* node) {
    NodeAttachments* attachments = NodeAttachments::bind(node);
    return attachments ? attachments->extensionData(true) : nullptr;
}

const std::string& ComExtensionData::getName() const {
    // Static because getName returns a reference, which must outlive the call.
    static const std::string name = NAME;
    return name;
}

ComExtensionData* getComponent(const Node* node, const std::string& name) {
    return name == ComExtensionData::NAME ? ComExtensionData::getFor(node) : nullptr;
}

std::string getCustomProperty(const Node* node) {
    const ComExtensionData* data = ComExtensionData::getFor(node);
    // No data and empty text both read as an empty string.
    return data ? data->getCustomProperty() : std::string();
}

void setCustomProperty(Node* node, const std::string& text) {
    if (ComExtensionData* data = ComExtensionData::bindTo(node)) data->setCustomProperty(text);
}

}  // namespace pf
