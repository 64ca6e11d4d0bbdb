/*
 * Keeps a segment's ends, radius and colour and draws it again on each opacity update, since the
 * alpha is written into the recorded primitives.
 */
#include "Game/Node/DrawSegmentNode.h"

#include <new>

DrawSegmentNode* DrawSegmentNode::create(const pf::Vec2& from, const pf::Vec2& to, float radius,
                                         const pf::Color4F& color) {
    auto* node = new (std::nothrow) DrawSegmentNode;
    if (node && node->init(from, to, radius, color)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool DrawSegmentNode::init(const pf::Vec2& from, const pf::Vec2& to, float radius, const pf::Color4F& color) {
    if (!pf::DrawNode::init()) return false;
    from_ = from;
    to_ = to;
    radius_ = radius;
    color_ = color;
    redraw();
    return true;
}

void DrawSegmentNode::updateDisplayedOpacity(unsigned char parentOpacity) {
    pf::DrawNode::updateDisplayedOpacity(parentOpacity);
    redraw();
}

void DrawSegmentNode::redraw() {
    // The fade goes into a copy, so color_ keeps its full alpha and repeated fades do not
    // multiply: alpha 0.8 at opacity 51 gives 0.16 each time.
    pf::Color4F faded = color_;
    faded.a = color_.a * static_cast<float>(getDisplayedOpacity()) / 255.0f;
    clear();
    drawSegment(from_, to_, radius_, faded);
}
