#pragma once
// The popup-opening sequence every opener follows: build the layout with
// csbNodeLoadCallback, take the root as the popup's class, centre it, run its
// initAfterCreateNode and show it with the pop-in animation. Header-only; no state.
// Main thread only.

#include "Game/Popup/PopupUILayer.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/base/Log.h"
#include "pf/loader/LayoutLoader.h"

// The shown popup built from `file` as a T; null, logged as "<who>: <file> did not build a
// <typeName>", when the root is not a T (nothing is shown then).
template <class T>
T* openPopup(const char* file, const char* who, const char* typeName) {
    auto* popup = dynamic_cast<T*>(pf::LayoutLoader::createNode(file, csbNodeLoadCallback));
    if (!popup) {
        pf::log("%s: %s did not build a %s", who, file, typeName);
        return nullptr;
    }
    popup->setAnchorAndPositionCenterForceLayout();
    popup->initAfterCreateNode();
    popup->showUI(true);
    return popup;
}

// As above, for a popup that opens itself: logged as "<typeName>: <file> did not build a
// <typeName>".
template <class T>
T* openPopup(const char* file, const char* typeName) {
    return openPopup<T>(file, typeName, typeName);
}
