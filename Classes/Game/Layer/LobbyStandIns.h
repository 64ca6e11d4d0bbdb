#pragma once
// The screens the lobby and its tiles open that this build does not have yet: the shop,
// the leaderboards, the paid-machine popup, the dice-bonus collector and the lobby's entry
// checks. Each opens nothing and logs one line, so the lobby goes on. Main thread only.

#include <string>

namespace pf {
class Node;
}

// The shop, fetched with "shopitem" and opened under `parent`.
void openShopLayer(pf::Node* parent);
// The leaderboards.
void openRankLayer();
// The purchase of the paid machine sold as store product `buyId`.
void openPaidSceneLayer(const std::string& buyId);
// The collector's redraw of `lobby`; logs its line on the first call per lobby only, as
// it runs every second.
void refreshLobbyCollector(pf::Node* lobby, bool* logged);
// The collector's collect press (also the dice sprite's touch at four green dice).
void collectLobbyBonus(pf::Node* lobby);
// The collector's gold display.
void refreshLobbyCollectorGold(bool animate);
// The collector's reset after the free dice bonus rolled.
void resetLobbyCollector();
// The checks the lobby runs each time it has finished entering.
void runLobbyEntryChecks(pf::Node* lobby);
