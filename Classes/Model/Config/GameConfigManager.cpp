/*
 * Starts the loading of the machine-independent tables by calling each table's own manager, which
 * keeps the data. Only the simulated players' result is returned, so true does not show that the
 * earlier tables loaded.
 */
#include "Model/Config/GameConfigManager.h"

#include "Model/Config/EasyUserConfigMgr.h"
#include "Model/Config/MaskWordConfigMgr.h"
#include "Model/Config/MultipleConfigMgr.h"
#include "Model/Config/PayLineConfigMgr.h"
#include "Model/Config/PolylineConfigMgr.h"
#include "Model/Config/UpgradeConfigMgr.h"

GameConfigManager::GameConfigManager() { clear(); }

GameConfigManager::~GameConfigManager() { clear(); }

bool GameConfigManager::initData() { return initAllConfig(); }

bool GameConfigManager::initAllConfig() {
    GetPayLineConfigMgr()->init();
    GetMultipleConfigMgr()->init();
    GetPolylineConfigMgr()->init();
    GetUpgradeConfigMgr()->init();
    GetMaskWordConfigMgr()->init();
    return GetEasyUserConfigMgr()->init();
}

void GameConfigManager::clear() {}
