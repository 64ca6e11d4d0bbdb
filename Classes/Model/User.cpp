#include "Model/User.h"

void User::addLocalNotification() {
    // The player model holds no login yet, so there is nothing to remind the player of.
}
