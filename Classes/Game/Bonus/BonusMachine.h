#pragma once
// The running slot machine as the bonus game sees it: the machine the bonus requests
// name, the bet its results multiply, and the end of a bonus game (the total reported to
// the reel layer, the reels and the bottom panel shown again, the scripts' nodes under
// the little-game node removed). Installed as BonusRequestManager's host when the
// library loads.
//
// A bonus script that has started its game may fail later, in one of its listeners or
// timers: from watchScript() until the script hands over its result (openResult) or the
// bonus ends, any Lua error ends the bonus with no win, so the machine never stays
// hidden. Main thread only.

#include <string>

#include "Manager/BonusGameHost.h"

class BonusMachine : public BonusGameHost {
public:
    // The installed instance; never destroyed.
    static BonusMachine* getInstance();

    // GameUIGlobal's scene id and the field id of its SceneInfo; false outside a machine.
    bool currentMachine(int& sceneId, std::string& fieldId) const override;
    // Stops watching the script, then opens the result popup (BonusResultLayer::open); when
    // it cannot be opened the bonus ends at once with its total.
    void openResult(int win, int multiple) override;

    // The bonus script has run and plays on: a Lua error from now ends the bonus with 0.
    void watchScript();
    // True while a script is watched.
    bool isWatchingScript() const { return observerId_ != 0; }

    // The bet of the running machine's HUD; 0 outside a machine or without a HUD.
    static int currentBet();
    // Stops watching the script, posts NOTIFICATION_LITTLEGAME_FINISHED with a pointer to
    // `total`, then shows the reel layer and the bottom panel and empties the little-game
    // node.
    static void finishBonus(long long total);

private:
    void stopWatching();
    void onScriptError(const std::string& message);

    int observerId_ = 0;
};
