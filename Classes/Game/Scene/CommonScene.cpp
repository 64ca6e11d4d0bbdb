/*
 * Creates an empty autoreleased scene and stops its scheduled work on destruction.
 */
#include "Game/Scene/CommonScene.h"

CommonScene* CommonScene::create() { return pf::createAutoreleased<CommonScene>(); }

bool CommonScene::init() { return pf::Scene::init(); }

CommonScene::~CommonScene() {
    unscheduleAllCallbacks();
    unscheduleUpdate();
}
