#pragma once
// A two-faced card: a back and a front sprite, both its children and both centred on it,
// that turns from the back to the front about its vertical axis.
//
// Timing: open(d) turns the back away over d / 2, then the front in over d / 2, then calls
// back; under the driven clock every half ends on the step its time is reached.
// Ownership: the faces are children (owned through the scene graph). Main thread only.

#include <functional>
#include <string>

#include "pf/graphics/Sprite.h"

class PokerSprite : public pf::Sprite {
public:
    // A card of the two sprites, autoreleased; null when either is null.
    static PokerSprite* create(pf::Sprite* front, pf::Sprite* back);
    // A card of two images (textures through the texture cache); null when either cannot load.
    static PokerSprite* create(const std::string& frontFile, const std::string& backFile);

    // Hides the front, shows the back and turns it away, then turns the front in, then
    // calls `callback` (when set). Without faces: logs "[ERROR] PokerSprite front or back
    // not init." and does nothing.
    void open(float duration, std::function<void()> callback);

    pf::Sprite* getFront() const { return front_; }
    pf::Sprite* getBack() const { return back_; }

private:
    // An empty sprite of the back's size holding both faces at its centre, the front hidden.
    bool initWithFaces(pf::Sprite* front, pf::Sprite* back);

    pf::Sprite* front_ = nullptr;
    pf::Sprite* back_ = nullptr;
};
