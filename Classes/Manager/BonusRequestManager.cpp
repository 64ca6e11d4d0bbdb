#include "Manager/BonusRequestManager.h"

#include "Utils/Notifications.h"
#include "pf/base/Log.h"
#include "pf/event/EventDispatcher.h"
#include "pf/scene/Director.h"

BonusRequestManager* BonusRequestManager::getInstance() {
    static BonusRequestManager instance;
    return &instance;
}

void BonusRequestManager::showBonusResultLayer(long long win, int multiple) {
    pf::log("BonusRequestManager::showBonusResultLayer %lld x%d (bonus game not built yet)", win, multiple);
    pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(NOTIFICATION_LITTLEGAME_FINISHED,
                                                                           &win);
}
