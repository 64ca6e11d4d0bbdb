#pragma once
// The screens the lobby, its tiles and the top bar open that this build does not have yet:
// the shop, the leaderboards, the paid-machine popup, the dice-bonus collector, the lobby's
// entry checks, and the top bar's shout box, lucky wheel, gift, friends and profile
// pages. Each opens nothing and logs one line, so the lobby and the bar go on.
// Main thread only.

#include <string>

namespace pf {
class Node;
}

// The gift page's tab when no pending gift asks for one.
constexpr int kDefaultGiftTab = -1;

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

// "TalkLayer.csb" (the shout box).
void openTalkLayer();
// "LuckyWheelLayer.csb".
void openLuckyWheelLayer();
// "GiftLayer.csb", then its tab `tab` (kDefaultGiftTab: the page's own choice).
void openGiftLayer(int tab);
// "FriendsLayer.csb".
void openFriendsLayer();
// "PersonalInformationLayer.csb" (the profile).
void openPersonalInformationLayer();
