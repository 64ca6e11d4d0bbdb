#pragma once
// A window-sized node (anchor (0.5,0.5) ignored for position) that can take keys.

#include "pf/scene/Node.h"

namespace pf {

class Event;
class EventListenerKeyboard;

class Layer : public Node {
public:
    // An empty window-sized layer, autoreleased.
    static Layer* create();
    Layer();
    ~Layer() override;
    // "<Layer | Tag = %d>".
    std::string getDescription() const override;

    // While enabled (and the layer is running), key presses and releases injected
    // between steps reach onKeyPressed / onKeyReleased with the key code as an int
    // (6 is the back key). Enabling registers a keyboard listener at scene-graph
    // priority for this layer; disabling removes it; both at once.
    virtual void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return keyboardListener_ != nullptr; }
    virtual void onKeyPressed(int keyCode, Event* event) { (void)keyCode, (void)event; }
    virtual void onKeyReleased(int keyCode, Event* event) { (void)keyCode, (void)event; }

private:
    EventListenerKeyboard* keyboardListener_ = nullptr;  // retained while enabled
};

}  // namespace pf
