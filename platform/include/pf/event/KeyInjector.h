#pragma once
// Injects keys. Call between steps, on the main thread: each call dispatches
// synchronously to every keyboard listener before it returns.

#include "pf/event/EventKeyboard.h"

namespace pf {

class KeyInjector {
public:
    static void pressKey(KeyCode code);
    static void releaseKey(KeyCode code);
    // The Android back key: a press and a release of KeyCode::BACK (6).
    static void back();
};

}  // namespace pf
