#pragma once
// A node that clips its descendants to a stencil. Headless: it clips hit tests
// only. A world point outside the stencil's bounding box (inside it when inverted)
// misses every descendant. The stencil is retained, is not a child, and enters and
// exits with the clipping node. Main thread only.

#include "pf/scene/Node.h"

namespace pf {

class ClippingNode : public Node {
public:
    // Without a stencil nothing is clipped.
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;
    bool initWithStencil(Node* stencil);

    // Retains the new stencil (null clears it) and releases the old one.
    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }
    // Recorded only (1 by default).
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }

    // True when `worldPoint` passes this clip: inside the stencil's bounding box (in
    // this node's space), or outside it when inverted. Always true without a stencil.
    bool containsPoint(const Vec2& worldPoint) const;
    // True when some ClippingNode ancestor of `node` (the node itself excluded) rejects
    // `worldPoint`: hit tests then treat `node` as missed.
    static bool clipsPoint(const Node* node, const Vec2& worldPoint);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

private:
    // The stencil's content in its own space: a DrawNode's primitive bounds, else
    // (0, 0, content size).
    Rect stencilLocalBounds() const;

    Node* stencil_ = nullptr;
    bool inverted_ = false;
    float alphaThreshold_ = 1;
};

}  // namespace pf
