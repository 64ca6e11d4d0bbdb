/*
 * Finds a bet's position by linear search: in {10, 20, 50}, 20 gives 1 and 30 gives -1.
 */
#include "Model/Config/SceneConfig.h"

#include <algorithm>

#include "pf/base/Log.h"

int SceneConfig::getIndexByBet(int bet) const {
    PF_ASSERT(!betConfigVec.empty(), "betConfigVec.size() < 0");
    const auto it = std::find(betConfigVec.begin(), betConfigVec.end(), bet);
    return it == betConfigVec.end() ? -1 : static_cast<int>(it - betConfigVec.begin());
}
