#pragma once
// Stand-in of the bonus mini-game's native side until the bonus bridge is built: the
// reel layer calls showBonusResultLayer once the bonus entry script has run, and the
// stand-in ends the bonus game at once. One instance through getInstance(). Main thread.

class BonusRequestManager {
public:
    static BonusRequestManager* getInstance();
    // Logs "BonusRequestManager::showBonusResultLayer %lld x%d (bonus game not built yet)"
    // and posts NOTIFICATION_LITTLEGAME_FINISHED with `win` (a long long*, valid during
    // the dispatch), as the result popup does when it closes.
    void showBonusResultLayer(long long win, int multiple);
};
