#pragma once
// The busy indicator as the layers below the screens use it: shares taken while a request
// or a platform operation is under way and given back when it ends (the screens' indicator
// says what is shown and when). Main thread only.
//
// Installation: the screens install the one indicator's provider when the library loads;
// until then get() answers a stand-in that does nothing and logs its first use.
#include <cstdint>

namespace pf {
class Node;
}  // namespace pf

class BusyIndicator {
public:
    // The local z order of the indicator in its parent; a dialog that must stay usable
    // while it is up goes above it.
    static constexpr int kZOrder = 9999;

    virtual ~BusyIndicator() = default;
    // Takes one share, putting the indicator up on `parent` (null: the running scene),
    // fading in with `fade`. Returns the share's generation.
    virtual std::uint64_t showHud(bool fade, pf::Node* parent = nullptr) = 0;
    // Gives one share back.
    virtual void hiddenHud() = 0;
    // Gives back a share of `generation`; one of an older generation is ignored.
    virtual void releaseShare(std::uint64_t generation) = 0;
    // Drops every share and starts a new generation.
    virtual void forceHiddenHud() = 0;

    // The installed indicator (built by its provider on first use).
    static BusyIndicator* get();
    // Makes `provider` the source of get(); the screens call it once, at library load.
    static void install(BusyIndicator* (*provider)());
};
