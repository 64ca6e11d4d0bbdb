// A broadcast notice as the notice manager hands it to the top bar (the JSON text of one
// notice): the ticker text and the 64-bit index read, the text queued, the index recorded.
// The bar is built once from its packaged layout; the server address has a scheme the
// client refuses, so the notice manager's pings fail at once.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Game/Node/TopNode.h"
#include "KeptLayoutNode.h"
#include "Utils/Notifications.h"
#include "pf/event/EventDispatcher.h"
#include "pf/scene/Director.h"

namespace {

// The bar, built once and kept for the whole run.
TopNode* bar() {
    static TopNode* const node = buildKeptLayoutNode<TopNode>("TopNode.csb");
    return node;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bar();
    std::string notice(reinterpret_cast<const char*>(data), size);
    pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(NOTIFICATION__NOTICE_MESSAGE,
                                                                           &notice);
    pf::Director::getInstance()->step(1.0f / 60);
    return 0;
}
