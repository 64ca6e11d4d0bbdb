/*
 * Gives six popup openers a body that writes one log line and returns, so callers get no layer and
 * no result.
 */
#include "Game/Layer/LobbyScreenStandIns.h"

#include "pf/base/Log.h"

namespace LobbyScreenStandIns {

void openTalkLayer() { pf::log("TalkLayer: shout box not built yet"); }

void openLuckyWheelLayer() { pf::log("LuckyWheelLayer: lucky wheel not built yet"); }

// The tab is logged unchecked, so kDefaultTab appears as -1.
void openGiftLayer(int tab) { pf::log("GiftLayer: gift page not built yet (tab %d)", tab); }

void openFriendsLayer() { pf::log("FriendsLayer: friends page not built yet"); }

void openSettingLayer() { pf::log("SettingLayer: settings page not built yet"); }

void openPersonalInformationLayer() { pf::log("PersonalInformationLayer: profile page not built yet"); }

}  // namespace LobbyScreenStandIns
