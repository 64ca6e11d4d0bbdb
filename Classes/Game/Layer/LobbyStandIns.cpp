/*
 * Placeholder functions that write one log line and return at once, opening nothing and touching
 * no node. They share no state, and none depends on another having run. Arguments only shape the
 * logged text or are ignored, except for the flag that the collector redraw reads and sets for its
 * caller.
 */
#include "Game/Layer/LobbyStandIns.h"

#include "pf/base/Log.h"

void openShopLayer(pf::Node* parent) {
    pf::log("HomeLayer: shop not built yet (%s)", parent ? "parent found" : "no parent");
}

void openRankLayer() { pf::log("HomeLayer: leaderboards not built yet"); }

void openPaidSceneLayer(const std::string& buyId) {
    pf::log("SceneItemNode: paid-machine popup not built yet (%s)", buyId.c_str());
}

void refreshLobbyCollector(pf::Node*, bool* logged) {
    // The caller owns the flag and must pass a valid pointer. Starting from false, the first call
    // sets it and logs; the second returns here.
    if (*logged) return;
    *logged = true;
    pf::log("HomeLayer: dice-bonus collector not built yet");
}

void collectLobbyBonus(pf::Node*) { pf::log("HomeLayer: dice-bonus collect not built yet"); }

void refreshLobbyCollectorGold(bool animate) {
    pf::log("HomeLayer: collector gold not built yet (%s)", animate ? "animated" : "at once");
}

void resetLobbyCollector() { pf::log("HomeLayer: collector reset not built yet"); }

void runLobbyEntryChecks(pf::Node*) { pf::log("HomeLayer: entry checks not built yet"); }

void openTalkLayer() { pf::log("TalkLayer: shout box not built yet"); }

void openLuckyWheelLayer() { pf::log("LuckyWheelLayer: lucky wheel not built yet"); }

void openGiftLayer(int tab) { pf::log("GiftLayer: gift page not built yet (tab %d)", tab); }

void openFriendsLayer() { pf::log("FriendsLayer: friends page not built yet"); }

void openPersonalInformationLayer() { pf::log("PersonalInformationLayer: profile page not built yet"); }
