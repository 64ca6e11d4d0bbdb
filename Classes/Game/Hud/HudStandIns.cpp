/*
 * Logs one line for each HUD screen it stands in for; the free-spin result also dispatches the
 * finish event, because the spin cycle waits for it.
 */
#include "Game/Hud/HudStandIns.h"

#include "Utils/Notifications.h"
#include "pf/base/Log.h"
#include "pf/event/EventDispatcher.h"
#include "pf/scene/Director.h"

void openWinCelebration(bool mega, long long win) {
    pf::log("GameUILayer: %s celebration not built yet (%lld)", mega ? "mega-win" : "big-win", win);
}

void showSmallWin(pf::Node* youWin, long long win) {
    pf::log("GameUILayer: small win display not built yet (%lld, %s)", win, youWin ? "shown" : "missing");
}

void openFreeSpinResult(long long win, int count, bool autoClose) {
    pf::log("GameUILayer: free-spin result not built yet (%lld over %d, auto %d)", win, count,
            autoClose ? 1 : 0);
    long long total = win;
    // Listeners get the address of the local `total`: they must read the long long during the
    // dispatch and not keep the pointer.
    pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(NOTIFICATION_FREE_SPIN_FINISH,
                                                                           &total);
}

void openPayTable(pf::Node* parent) {
    pf::log("GameUILayer: pay table not built yet (%s)", parent ? "parent found" : "no parent");
}
