#include "Game/Scene/LoginScene.h"

LoginScene* LoginScene::create() { return pf::createAutoreleased<LoginScene>(); }

bool LoginScene::init() {
    if (!CommonScene::init()) return false;
    setTag(kTag);
    setName("LoginScene");
    return true;
}

void LoginScene::initAfterCreateNode() { setTag(kTag); }
