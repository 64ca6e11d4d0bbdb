/*
 * Finds widgets below a node by name or tag, and applies layout components down a whole subtree.
 */
#include "pf/ui/Helper.h"

#include "pf/scene/Node.h"
#include "pf/ui/LayoutComponent.h"
#include "pf/ui/Widget.h"

namespace pf::ui {

Widget* Helper::seekWidgetByName(Node* root, const std::string& name) {
    return dynamic_cast<Widget*>(findDescendantByName(root, name));
}

Widget* Helper::seekWidgetByTag(Node* root, int tag) {
    return dynamic_cast<Widget*>(findDescendantByTag(root, tag));
}

void Helper::doLayout(Node* node) {
    if (!node) return;
    const Size size = node->getContentSize();
    // A copy, so that the loop survives changes to the child list made while a child is resized.
    const std::vector<Node*> children = node->getChildren();
    for (Node* child : children) {
        if (const LayoutComponent* component = LayoutComponent::getLayoutComponent(child)) {
            // Placed before the recursion, because the child's own children are laid out against
            // its new size.
            component->apply(child, size);
        }
        doLayout(child);
    }
}

}  // namespace pf::ui
