#pragma once
// The player model: one process-wide instance holding the player's data.

#include "Utils/Singleton.h"

class User : public Singleton<User> {
public:
    // Schedules the player's local notifications (ids 101 and 102) through the Java part;
    // called when the game goes to the background.
    virtual void addLocalNotification();
};
