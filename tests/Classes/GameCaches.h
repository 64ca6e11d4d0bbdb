#pragma once
// What the game keeps for the whole run and a test must not inherit from the one before:
// the machines' tables and the texture manager's loads. Fixtures that build game screens
// call resetGameCaches() in their set-up.

#include "Manager/TextureManager.h"
#include "Model/Config/LittleGameConfigMgr.h"
#include "Model/Config/SceneConfigMgr.h"
#include "Model/Config/SlotConfigMgr.h"

inline void resetGameCaches() {
    GetSceneConfigMgr()->resetForTests();
    GetSlotConfigMgr()->resetForTests();
    GetLittleGameConfigMgr()->resetForTests();
    TextureManager::getInstance()->resetForTests();
}
