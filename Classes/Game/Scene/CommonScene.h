#pragma once
// Base of the game's scenes (login, loading, slot machine, main): a scene that stops its
// own scheduled callbacks and per-frame update when it is destroyed. Main thread only.

#include "pf/scene/Scene.h"

class CommonScene : public pf::Scene {
public:
    // A new empty scene, autoreleased; null on failure.
    static CommonScene* create();
    CommonScene() = default;
    // The scene's own initialisation; subclasses call it from theirs.
    bool init() override;
    // Unschedules every callback and the update of this scene, then destroys it.
    ~CommonScene() override;
};
