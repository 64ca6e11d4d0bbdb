/*
 * Computes a node's size and position from its parent's size, using percentages, edge pins,
 * stretching and centring. apply works out the percentages first and then hands both axes to the
 * same routine, where pins override a percentage position and centring overrides pins. The node is
 * changed at the end, once both axes are settled.
 */
#include "pf/ui/LayoutComponent.h"

#include "pf/scene/Node.h"
#include "ui/NodeAttachments.h"

namespace pf::ui {
namespace {

// One axis of the placement: pins, stretch and centring, given the size along it.
struct Axis {
    float parent;     // W or H
    float low, high;  // margins to the low (left / bottom) and high (right / top) edge
    bool pinLow, pinHigh, stretch, center;
};

void placeOnAxis(const Axis& axis, float anchor, float* position, float* length) {
    // Needs both pins. With a parent of 200 and margins 10 and 30 the length becomes 160, and an
    // anchor of 0.5 then gives position 10 + 80 = 90.
    if (axis.pinLow && axis.pinHigh && axis.stretch) *length = axis.parent - axis.low - axis.high;
    // The length must be final by now, as the position depends on it. With both edges pinned but
    // no stretch, the low edge wins.
    if (axis.pinLow) {
        *position = axis.low + anchor * *length;
    } else if (axis.pinHigh) {
        *position = axis.parent - axis.high - (1 - anchor) * *length;
    }
    // Centres the box rather than its anchor: parent 200, length 50 and anchor 0 give 100 - 25 =
    // 75.
    if (axis.center) *position = axis.parent / 2 + (anchor - 0.5f) * *length;
}

}  // namespace

LayoutComponent* LayoutComponent::bindLayoutComponent(Node* node) {
    NodeAttachments* attachments = NodeAttachments::bind(node);
    return attachments ? attachments->layoutComponent(true) : nullptr;
}

LayoutComponent* LayoutComponent::getLayoutComponent(const Node* node) {
    NodeAttachments* attachments = NodeAttachments::find(node);
    return attachments ? attachments->layoutComponent(false) : nullptr;
}

void LayoutComponent::setMargins(float left, float right, float top, float bottom) {
    left_ = left;
    right_ = right;
    top_ = top;
    bottom_ = bottom;
}

void LayoutComponent::apply(Node* owner, const Size& parentSize) const {
    if (!owner) return;
    Size size = owner->getContentSize();
    Vec2 position = owner->getPosition();
    // A node that ignores its anchor is positioned by its lower left corner, which equals an
    // anchor of zero.
    const Vec2 anchor = owner->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : owner->getAnchorPoint();
    // The percentages are fractions: 0.5 of a parent 200 wide is 100.
    if (usePercentSize_) size = Size(percentSize_.x * parentSize.width, percentSize_.y * parentSize.height);
    if (usePercentPosition_) {
        position = Vec2(percentPosition_.x * parentSize.width, percentPosition_.y * parentSize.height);
    }
    placeOnAxis({parentSize.width, left_, right_, pinLeft_, pinRight_, stretchWidth_, centerHorizontal_},
                anchor.x, &position.x, &size.width);
    placeOnAxis({parentSize.height, bottom_, top_, pinBottom_, pinTop_, stretchHeight_, centerVertical_},
                anchor.y, &position.y, &size.height);
    // Skipping an equal size avoids needless work in the node's size handling.
    if (size != owner->getContentSize()) owner->setContentSize(size);
    owner->setPosition(position);
}

}  // namespace pf::ui
