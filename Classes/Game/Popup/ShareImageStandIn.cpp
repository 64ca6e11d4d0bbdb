/*
 * Logs one line naming the parent node, or "nothing" when it is null.
 */
#include "Game/Popup/ShareImageStandIn.h"

#include "pf/base/Log.h"
#include "pf/scene/Node.h"

void openShareImage(pf::Node* parent) {
    pf::log("ShareImageUMLayer: share screen not built yet (over %s)",
            parent ? parent->getDescription().c_str() : "nothing");
}
