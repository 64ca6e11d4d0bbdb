#pragma once
// Finding the widgets a screen binds at set-up by their layout tags or names. Main thread
// only.

#include <string>

#include "pf/base/Log.h"
#include "pf/scene/Node.h"

// The first node with `tag` below `root` (tree order), cast to T. A missing or differently
// typed node is logged as "<owner>: no widget with tag <tag>" and gives null.
template <class T>
T* findTaggedWidget(pf::Node* root, int tag, const char* owner) {
    auto* found = dynamic_cast<T*>(pf::findDescendantByTag(root, tag));
    if (!found) pf::log("%s: no widget with tag %d", owner, tag);
    return found;
}

// The first node named `name` below `root` (tree order), cast to T. A missing or differently
// typed node is logged as "<owner>: no widget named <name>" and gives null.
template <class T>
T* findNamedWidget(pf::Node* root, const std::string& name, const char* owner) {
    auto* found = dynamic_cast<T*>(pf::findDescendantByName(root, name));
    if (!found) pf::log("%s: no widget named %s", owner, name.c_str());
    return found;
}
