#pragma once
// A window-sized node (anchor (0.5,0.5) ignored for position) that can take keys.

#include "pf/Node.h"

namespace pf {

class Event;

class Layer : public Node {
public:
    // An empty window-sized layer, autoreleased.
    static Layer* create();
    Layer();
    // "<Layer | Tag = %d>".
    std::string getDescription() const override;

    // While enabled (and the layer is running), key presses and releases injected
    // between steps reach onKeyPressed / onKeyReleased.
    virtual void setKeyboardEnabled(bool enabled) { keyboardEnabled_ = enabled; }
    bool isKeyboardEnabled() const { return keyboardEnabled_; }
    virtual void onKeyPressed(int keyCode, Event* event) { (void)keyCode, (void)event; }
    virtual void onKeyReleased(int keyCode, Event* event) { (void)keyCode, (void)event; }

private:
    bool keyboardEnabled_ = false;
};

}  // namespace pf
