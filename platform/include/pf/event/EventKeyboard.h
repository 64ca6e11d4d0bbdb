#pragma once
// A key press or release being dispatched. Lives on the injector's stack; valid only
// during the dispatch.

#include "pf/event/Event.h"

namespace pf {

// Key codes; any int may be sent, these are the ones the game names.
enum class KeyCode : int {
    NONE = 0,
    BACK = 6,  // the Android back key
};

class EventKeyboard : public Event {
public:
    using KeyCode = pf::KeyCode;

    EventKeyboard(KeyCode code, bool pressed) : Event(Type::KEYBOARD), code_(code), pressed_(pressed) {}
    KeyCode getKeyCode() const { return code_; }
    // True for a press, false for a release.
    bool isPressed() const { return pressed_; }

private:
    KeyCode code_;
    bool pressed_;
};

}  // namespace pf
