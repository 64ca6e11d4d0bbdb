#pragma once
// A named event with an untouched user-data pointer, valid only during its dispatch.

#include <string>

#include "pf/event/Event.h"

namespace pf {

class EventCustom : public Event {
public:
    explicit EventCustom(std::string eventName) : Event(Type::CUSTOM), name_(std::move(eventName)) {}

    const std::string& getEventName() const { return name_; }
    void* getUserData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }

private:
    std::string name_;
    void* userData_ = nullptr;
};

}  // namespace pf
