#pragma once
// Tree helpers for widgets. Main thread only.

#include <string>

namespace pf {
class Node;
}

namespace pf::ui {

class Widget;

class Helper {
public:
    // The first node in pre-order (root included) with that name / tag, cast to a
    // widget: null when nothing matches or the first match is not a widget.
    static Widget* seekWidgetByName(Node* root, const std::string& name);
    static Widget* seekWidgetByTag(Node* root, int tag);
    // The layout pass, now: top down over the whole subtree of `node`, each child that
    // carries a LayoutComponent is placed within its parent's (new) content size, in
    // child order, before its own children are placed. Null is ignored.
    static void doLayout(Node* node);
};

}  // namespace pf::ui
