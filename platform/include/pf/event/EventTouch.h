#pragma once
// A touch phase being dispatched. Lives on the injector's stack; valid only during the
// dispatch. The touch is owned by the injector.

#include <vector>

#include "pf/event/Event.h"

namespace pf {

class Touch;

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch(EventCode code, Touch* touch) : Event(Type::TOUCH), code_(code), touch_(touch) {}
    EventCode getEventCode() const { return code_; }
    Touch* getTouch() const { return touch_; }
    // The touches of this phase (always the one touch).
    std::vector<Touch*> getTouches() const { return {touch_}; }

private:
    EventCode code_;
    Touch* touch_;
};

}  // namespace pf
