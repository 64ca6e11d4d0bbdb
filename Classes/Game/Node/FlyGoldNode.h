#pragma once
// A flying coin: plays one of the coin animations of its layout "FlyGoldNode.csb"
// ("animation0" ... "animation4") and then removes itself. Built by the layout loader
// (its reader, "FlyGoldNodeReader"); its layout binds no button callbacks (the lookup
// answers empty for every name). Main thread only.

#include <functional>

#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/base/Geometry.h"
#include "pf/scene/Node.h"
#include "pf/ui/WidgetCallbackHandler.h"

namespace pf {
class Sprite;
}

class FlyGoldNode : public pf::Node, public LayoutNodeProtocol, public pf::ui::WidgetCallbackHandler {
public:
    using FinishCallback = std::function<void()>;

    // An empty coin node, autoreleased; null when initialisation fails.
    static FlyGoldNode* create();

    // Clears the finish callback and finds the coin sprite (tag 497 below the node).
    void initAfterCreateNode() override;

    // Shows the node and plays "animation<index>" of a new timeline once, from the next
    // step. When it ends (the step its range's end frame is reached: a range of n frames
    // played between steps ends n - 1 steps later), `finished` runs when set, then the
    // node is removed from its parent with cleanup. Indices outside 0..4 log the
    // assertion "只有4个动画"; a name the layout lacks then plays nothing.
    void playAnimationWithIndex(int index, FinishCallback finished);

    // A burst of `count` coins added to `parent` around `position` (x within ±100, y
    // within ±25), hidden until each starts. The first starts in the next step; each later
    // one starts a random MathUtils::randomInt(minGap, maxGap) frames (at 60 a second)
    // after the previous. Each plays "animation0" or "animation1" at random; only the
    // last coin's end calls `finished`. A null parent is logged and adds nothing.
    static void addFlyGoldToPos(pf::Node* parent, const pf::Vec2& position, int count, int minGap, int maxGap,
                                FinishCallback finished);

    // Kept unused: sets the coin sprite's scale to 0.1 whatever `scale` is.
    void setFlyGoldScale(float scale);

    // The coin sprite found by initAfterCreateNode (null before, or when the layout has
    // none).
    pf::Sprite* getCoin() const { return coin_; }

private:
    // Builds one coin from "FlyGoldNode.csb", initialised; null (logged) when the layout
    // does not give a FlyGoldNode.
    static FlyGoldNode* createFromLayout();

    pf::Sprite* coin_ = nullptr;
    FinishCallback finished_;
};
