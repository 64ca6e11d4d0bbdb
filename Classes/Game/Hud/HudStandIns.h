#pragma once
// The screens the machine HUD opens that this build does not have yet: the win
// celebrations, the free-spin result and the pay table. Each does the least that keeps the
// spin cycle going (no popup) and logs one line. Main thread only.

namespace pf {
class Node;
}

// The big-win (`mega` false) or mega-win celebration of `win`.
void openWinCelebration(bool mega, long long win);
// The small win display `youWin` showing `win`.
void showSmallWin(pf::Node* youWin, long long win);
// The free-spin result of `win` over `count` spins: posts NOTIFICATION_FREE_SPIN_FINISH
// with `win` at once, as the popup does when it closes.
void openFreeSpinResult(long long win, int count, bool autoClose);
// The pay table under `parent`.
void openPayTable(pf::Node* parent);
