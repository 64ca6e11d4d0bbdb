#include "Manager/SpecialBonusManager.h"

void SpecialBonusManager::addLocalNotification() {
    // No dice bonus is counting down until the login reply hands one over.
}
