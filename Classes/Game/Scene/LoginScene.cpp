#include "Game/Scene/LoginScene.h"

#include <new>

LoginScene* LoginScene::create() {
    auto* scene = new (std::nothrow) LoginScene();
    if (scene && scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool LoginScene::init() {
    if (!pf::Scene::init()) return false;
    setTag(kTag);
    setName("LoginScene");
    return true;
}
