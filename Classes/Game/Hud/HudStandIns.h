#pragma once
// The screens the machine HUD opens that this build does not have yet: the double-up and
// the tournament panel. Each does the least that keeps the spin cycle going (no popup) and
// logs one line. Main thread only.

namespace pf {
class Node;
}

// The double-up gamble of `win` (nothing is staked).
void openDoubleUp(long long win);
// The tournament panel hides its ranking when a spin is pressed.
void hideMatchRankNode(pf::Node* matchNode);
