#include "Game/Hud/HudStandIns.h"

#include "pf/base/Log.h"

void openDoubleUp(long long win) { pf::log("GameUILayer: double-up not built yet (%lld)", win); }

void hideMatchRankNode(pf::Node* matchNode) {
    pf::log("GameUILayer: tournament panel not built yet (%s)", matchNode ? "panel found" : "no panel");
}
