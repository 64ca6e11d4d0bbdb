#include "Game/Reel/CustomClippingNode.h"

#include <new>

CustomClippingNode* CustomClippingNode::create() {
    auto* node = new (std::nothrow) CustomClippingNode();
    if (node && node->initWithStencil(nullptr)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

std::string CustomClippingNode::getDescription() const { return "CustomClippingNode"; }

void CustomClippingNode::initAfterCreateNode() {}

pf::ui::Widget::ClickCallback CustomClippingNode::onLocateClickCallback(const std::string&) { return {}; }
