/*
 * Clips points by the rectangle of a stencil node. The stencil is not added as a child, so this
 * class retains it and passes on each lifecycle call itself: after its own on entering, before its
 * own on exit and cleanup. clipsPoint walks up a node's ancestors and asks each ClippingNode
 * through containsPoint.
 */
#include "pf/scene/ClippingNode.h"

#include "pf/scene/DrawNode.h"

namespace pf {

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* node = createAutoreleased<ClippingNode>();
    node->initWithStencil(stencil);
    return node;
}

ClippingNode::~ClippingNode() { setStencil(nullptr); }

bool ClippingNode::initWithStencil(Node* stencil) {
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_) return;
    // The new stencil is retained before the old one is released, in case the old one holds the
    // last reference to it.
    if (stencil) stencil->retain();
    Node* old = stencil_;
    stencil_ = stencil;
    // Only a running node has sent its stencil the enter calls, so only then are the exit calls
    // due.
    if (old && isRunning()) {
        old->onExitTransitionDidStart();
        old->onExit();
    }
    if (old) old->release();
    if (stencil_ && isRunning()) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

// Needs a stencil, which containsPoint checks first. A DrawNode with primitives is measured by
// what it draws instead of its content size.
Rect ClippingNode::stencilLocalBounds() const {
    if (auto* draw = dynamic_cast<const DrawNode*>(stencil_)) {
        if (!draw->getPrimitives().empty()) return draw->getPrimitiveBounds();
    }
    return Rect(Vec2::ZERO, stencil_->getContentSize());
}

bool ClippingNode::containsPoint(const Vec2& worldPoint) const {
    // Without a stencil nothing is clipped, even when inverted.
    if (!stencil_) return true;
    // Moves the box into this node's space, where the converted point is too.
    const Rect box = stencil_->getNodeToParentTransform().apply(stencilLocalBounds());
    const bool inside = box.containsPoint(convertToNodeSpace(worldPoint));
    return inside != inverted_;
}

bool ClippingNode::clipsPoint(const Node* node, const Vec2& worldPoint) {
    // Starts at the parent, so a ClippingNode is not clipped by its own stencil.
    for (const Node* n = node ? node->getParent() : nullptr; n; n = n->getParent()) {
        auto* clip = dynamic_cast<const ClippingNode*>(n);
        if (clip && !clip->containsPoint(worldPoint)) return true;
    }
    return false;
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (stencil_) stencil_->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

}  // namespace pf
