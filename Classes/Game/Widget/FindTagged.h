#pragma once
// Looking up a bound widget by tag below a layout-built node, with the one log line a
// layout without it gives. Main thread only.

#include "pf/base/Log.h"
#include "pf/scene/Node.h"

// The first descendant of `root` with `tag` (depth first) when it is a T; otherwise null
// and "<owner>: no widget with tag <tag>" is logged.
template <class T>
T* findTaggedWidget(pf::Node* root, int tag, const char* owner) {
    auto* found = dynamic_cast<T*>(pf::findDescendantByTag(root, tag));
    if (!found) pf::log("%s: no widget with tag %d", owner, tag);
    return found;
}
