#pragma once
// A node of class T built from the packaged layout `file` and kept for a fuzz target's
// whole run: the layout readers registered, the server address given a scheme the client
// refuses (so the node's requests fail at once), the node retained and initialised.
// Traps when the packaged layout itself does not build.

#include "Game/Widget/LayoutNodeProtocol.h"
#include "Net/ServerAddress.h"
#include "Reader/LayoutReaderRegistry.h"
#include "pf/loader/LayoutLoader.h"

template <class T>
T* buildKeptLayoutNode(const char* file) {
    registAllLayoutReaders();
    setBaseURL("fuzz://nowhere/");
    auto* built = dynamic_cast<T*>(pf::LayoutLoader::createNode(file, csbNodeLoadCallback));
    if (!built) __builtin_trap();
    built->retain();
    built->initAfterCreateNode();
    return built;
}
