#pragma once
// Receiver of the touches a SwallowTouchEventLayer claims. Main thread only; called
// during the injected touch, before the injection returns.

namespace pf {
class Event;
class Touch;
}  // namespace pf

class SwallowTouchEventDelegate {
public:
    virtual ~SwallowTouchEventDelegate() = default;
    // A touch that began on the backdrop has ended.
    virtual void touchEventSwallow(pf::Touch* touch, pf::Event* event) = 0;
    // A touch began on the backdrop; nothing by default.
    virtual void touchEventBegan(pf::Touch* touch, pf::Event* event) { (void)touch, (void)event; }
};
