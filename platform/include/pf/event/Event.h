#pragma once
// Base of the events the dispatcher delivers. Events live on the dispatching caller's
// stack and are valid only during the dispatch.

namespace pf {

class Event {
public:
    enum class Type { CUSTOM, TOUCH, KEYBOARD };

    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;
    Type getType() const { return type_; }

private:
    Type type_;
};

}  // namespace pf
