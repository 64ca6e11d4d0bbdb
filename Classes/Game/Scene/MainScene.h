#pragma once
// A scene that shows the layout "Tessivo/MainLayer.csb", whose root must be a MainLayer.
// Nothing in the game opens it, and no reader builds a MainLayer, so as shipped its
// set-up fails. Main thread only.

#include "Game/Scene/CommonScene.h"

class MainLayer;

class MainScene : public CommonScene {
public:
    // A new scene, autoreleased; null when init() fails.
    static MainScene* create();
    // The base scene's set-up, then the layout's MainLayer, window-sized and laid out, as
    // the only child. False (logged) when the layout's root is not a MainLayer.
    bool init() override;
    MainLayer* getMainLayer() const { return mainLayer_; }

private:
    MainLayer* mainLayer_ = nullptr;
};
