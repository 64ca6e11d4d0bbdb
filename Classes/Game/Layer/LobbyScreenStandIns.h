#pragma once
// The screens the top bar opens as popups that this build does not have yet: the shout
// box, the lucky wheel, the gift page, the friends page, the settings page and the
// profile. Each opens nothing and logs one line, so the bar's buttons keep working.
// Main thread only.

namespace LobbyScreenStandIns {

// The gift page's tab when no pending gift asks for one.
constexpr int kDefaultTab = -1;

// "TalkLayer.csb" (the shout box).
void openTalkLayer();
// "LuckyWheelLayer.csb".
void openLuckyWheelLayer();
// "GiftLayer.csb", then its tab `tab` (kDefaultTab: the page's own choice).
void openGiftLayer(int tab);
// "FriendsLayer.csb".
void openFriendsLayer();
// "SettingLayer.csb".
void openSettingLayer();
// "PersonalInformationLayer.csb" (the profile).
void openPersonalInformationLayer();

}  // namespace LobbyScreenStandIns
