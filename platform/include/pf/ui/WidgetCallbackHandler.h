#pragma once
// The interface through which the layout loader binds the button callbacks a layout
// names. While a file is built, a widget's {"type", "name"} callback is offered to the
// nearest node of that file still being built (the widget itself, then its ancestors up
// to the file's root) that implements this interface; a non-empty answer becomes the
// widget's listener at once. Main thread only.

#include <string>

#include "pf/ui/Widget.h"

namespace pf::ui {

class WidgetCallbackHandler {
public:
    virtual ~WidgetCallbackHandler() = default;

    // The click listener for `name` ("Click" bindings), or an empty function for none.
    virtual Widget::ClickCallback onLocateClickCallback(const std::string& name) {
        (void)name;
        return nullptr;
    }
    // The touch listener for `name` ("Touch" bindings), or an empty function for none.
    virtual Widget::TouchCallback onLocateTouchCallback(const std::string& name) {
        (void)name;
        return nullptr;
    }
};

}  // namespace pf::ui
