#pragma once
// How a node is placed inside its parent by the layout pass (Helper::doLayout): percent
// size and position (each with its use flag), margins with per-edge pins, stretching
// between two pinned edges, and centring. Any node may carry one; it is created on
// first use and lives exactly as long as its node. Setters change nothing by
// themselves: the node moves at the next layout pass. Main thread only.
//
// Placing one node inside a parent of size W × H (anchor a = (0,0) when ignored):
// 1. percent size, when used: size = (px·W, py·H);
// 2. percent position, when used: position = (px·W, py·H);
// 3. pins on x: stretch with both x pins: w = W − left − right; a left pin gives
//    x = left + ax·w, else a right pin gives x = W − right − (1−ax)·w; y likewise with
//    bottom (first) and top;
// 4. centring: x = W/2 + (ax − 0.5)·w (and y likewise).

#include "pf/base/Geometry.h"

namespace pf {
class Node;
}

namespace pf::ui {

class LayoutComponent {
public:
    // The component of `node`, created (all off) on first use; owned by the node's
    // attachments. Null only for a null node.
    static LayoutComponent* bindLayoutComponent(Node* node);
    // The component of `node`, or null when none was ever bound.
    static LayoutComponent* getLayoutComponent(const Node* node);

    void setPercentPosition(const Vec2& percent) { percentPosition_ = percent; }
    const Vec2& getPercentPosition() const { return percentPosition_; }
    void setUsePercentPosition(bool use) { usePercentPosition_ = use; }
    bool isUsePercentPosition() const { return usePercentPosition_; }
    void setPercentSize(const Vec2& percent) { percentSize_ = percent; }
    const Vec2& getPercentSize() const { return percentSize_; }
    void setUsePercentSize(bool use) { usePercentSize_ = use; }
    bool isUsePercentSize() const { return usePercentSize_; }

    // Margins in points from the parent's edges; they count only on pinned edges.
    void setMargins(float left, float right, float top, float bottom);
    float getLeftMargin() const { return left_; }
    float getRightMargin() const { return right_; }
    float getTopMargin() const { return top_; }
    float getBottomMargin() const { return bottom_; }
    // Edge pins: the node keeps its margin to a pinned edge.
    void setPinLeft(bool pin) { pinLeft_ = pin; }
    void setPinRight(bool pin) { pinRight_ = pin; }
    void setPinTop(bool pin) { pinTop_ = pin; }
    void setPinBottom(bool pin) { pinBottom_ = pin; }
    bool isPinLeft() const { return pinLeft_; }
    bool isPinRight() const { return pinRight_; }
    bool isPinTop() const { return pinTop_; }
    bool isPinBottom() const { return pinBottom_; }
    // Stretch between both pins of an axis (no effect with one pin).
    void setStretchWidthEnabled(bool stretch) { stretchWidth_ = stretch; }
    void setStretchHeightEnabled(bool stretch) { stretchHeight_ = stretch; }
    bool isStretchWidthEnabled() const { return stretchWidth_; }
    bool isStretchHeightEnabled() const { return stretchHeight_; }
    void setCenterHorizontal(bool center) { centerHorizontal_ = center; }
    void setCenterVertical(bool center) { centerVertical_ = center; }
    bool isCenterHorizontal() const { return centerHorizontal_; }
    bool isCenterVertical() const { return centerVertical_; }

    // Places `owner` inside a parent of `parentSize` by the rules above, at once.
    void apply(Node* owner, const Size& parentSize) const;

private:
    Vec2 percentPosition_, percentSize_;
    bool usePercentPosition_ = false, usePercentSize_ = false;
    float left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
    bool pinLeft_ = false, pinRight_ = false, pinTop_ = false, pinBottom_ = false;
    bool stretchWidth_ = false, stretchHeight_ = false;
    bool centerHorizontal_ = false, centerVertical_ = false;
};

}  // namespace pf::ui
