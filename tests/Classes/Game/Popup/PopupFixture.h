#pragma once
// Fixture for popup tests, one rung above the scene fixture: a fresh scene running with an
// empty UI stack, no game scene held, no active touch, and helpers for popups.
#include "Classes/Game/Scene/SceneFixture.h"
#include "Game/Popup/PopupUILayer.h"
#include "Game/Popup/UIStackManager.h"

class PopupFixture : public SceneFixture {
protected:
    static PopupUILayer* newPopup() { return pf::createAutoreleased<PopupUILayer>(); }
    static UIStackManager* stack() { return UIStackManager::getInstance(); }
};
