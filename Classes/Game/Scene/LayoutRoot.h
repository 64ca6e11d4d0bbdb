#pragma once
// Building a scene's layout root and finding its widgets: the steps every scene built from a
// layout file takes before its own set-up. Header-only templates; no state. Main thread only.

#include "Game/Widget/LayoutNodeProtocol.h"
#include "Game/Widget/TaggedWidget.h"
#include "Utils/WidgetUtils.h"
#include "pf/base/Log.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/ui/Helper.h"

// Builds layout `file` with csbNodeLoadCallback and gives its root as a T, fitted to the
// window with `anchor` (fitToWindow), its initAfterCreateNode not yet run. Null, logged as
// "<who>: <file> did not build a <typeName>", when the root is not a T.
template <class T>
T* createLayoutRoot(const char* file, const pf::Vec2& anchor, const char* who, const char* typeName) {
    auto* root = dynamic_cast<T*>(pf::LayoutLoader::createNode(file, csbNodeLoadCallback));
    if (!root) {
        pf::log("%s: %s did not build a %s", who, file, typeName);
        return nullptr;
    }
    fitToWindow(root, anchor);
    return root;
}

// The widget with `tag` below `root` as a T; null, logged as "<who>: the layout has no
// widget with tag <tag> of the expected kind", when there is none of that kind.
template <class T>
T* layoutWidgetByTag(pf::Node* root, int tag, const char* who) {
    auto* widget = dynamic_cast<T*>(pf::ui::Helper::seekWidgetByTag(root, tag));
    if (!widget) pf::log("%s: the layout has no widget with tag %d of the expected kind", who, tag);
    return widget;
}

// The node (widget or not) with `tag` below `root` as a T, pre-order; null and logged
// (findTaggedWidget) when there is none of that kind.
template <class T>
T* layoutNodeByTag(pf::Node* root, int tag, const char* who) {
    return findTaggedWidget<T>(root, tag, who);
}
