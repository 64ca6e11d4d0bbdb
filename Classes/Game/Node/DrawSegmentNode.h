#pragma once
// One thick line segment that fades with its parents; the reels' pay-line overlay is
// drawn with it. Main thread only.

#include "pf/scene/DrawNode.h"

class DrawSegmentNode : public pf::DrawNode {
public:
    // A node that already shows the segment from `from` to `to` (round ends of `radius`)
    // in `color`; autoreleased, null when initialisation fails.
    static DrawSegmentNode* create(const pf::Vec2& from, const pf::Vec2& to, float radius,
                                   const pf::Color4F& color);
    // The node's own init() stays callable beside this one.
    using pf::DrawNode::init;
    // Keeps the segment and draws it at the current displayed opacity.
    bool init(const pf::Vec2& from, const pf::Vec2& to, float radius, const pf::Color4F& color);

    // Redraws the segment at once with alpha = displayed opacity / 255 × the colour's
    // alpha. Every opacity change reaches it: the node's own setOpacity, a cascading
    // parent's change, and being added under a faded cascading parent.
    void updateDisplayedOpacity(unsigned char parentOpacity) override;

private:
    // Replaces the recorded primitives with the segment at the displayed opacity.
    void redraw();

    pf::Vec2 from_;
    pf::Vec2 to_;
    float radius_ = 0;
    pf::Color4F color_;
};
