#pragma once
// What the game keeps for the whole run and a test must not inherit from the one before:
// the global and the machines' tables and the texture manager's loads. Fixtures that read
// tables or build game screens call resetGameCaches() in their set-up.

#include "Manager/TextureManager.h"
#include "Model/Config/EasyUserConfigMgr.h"
#include "Model/Config/LittleGameConfigMgr.h"
#include "Model/Config/MaskWordConfigMgr.h"
#include "Model/Config/MultipleConfigMgr.h"
#include "Model/Config/PayLineConfigMgr.h"
#include "Model/Config/PolylineConfigMgr.h"
#include "Model/Config/SceneConfigMgr.h"
#include "Model/Config/SlotConfigMgr.h"
#include "Model/Config/UpgradeConfigMgr.h"

inline void resetGameCaches() {
    GetPayLineConfigMgr()->resetForTests();
    GetMultipleConfigMgr()->resetForTests();
    GetPolylineConfigMgr()->resetForTests();
    GetUpgradeConfigMgr()->resetForTests();
    GetMaskWordConfigMgr()->resetForTests();
    GetEasyUserConfigMgr()->resetForTests();
    GetSceneConfigMgr()->resetForTests();
    GetSlotConfigMgr()->resetForTests();
    GetLittleGameConfigMgr()->resetForTests();
    TextureManager::getInstance()->resetForTests();
}
