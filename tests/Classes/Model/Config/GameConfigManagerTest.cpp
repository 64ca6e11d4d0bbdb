/*
 * Checks that one initData call fills the global tables reached through the Get...ConfigMgr
 * functions, and that a second call leaves a filled table alone. The first part writes no files,
 * so it depends on the content of the regular resources.
 */
#include "ConfigFixture.h"
#include "Model/Config/EasyUserConfigMgr.h"
#include "Model/Config/GameConfigManager.h"
#include "Model/Config/MaskWordConfigMgr.h"
#include "Model/Config/MultipleConfigMgr.h"
#include "Model/Config/PayLineConfigMgr.h"
#include "Model/Config/PolylineConfigMgr.h"
#include "Model/Config/UpgradeConfigMgr.h"

namespace {

using GameConfigManagerTest = ConfigFixture;

}  // namespace

TEST_F(GameConfigManagerTest, InitDataLoadsEveryGlobalTableOnce) {
    ASSERT_TRUE(GameConfigManager::getInstance()->initData());
    EXPECT_GE(GetUpgradeConfigMgr()->getMaxLevel(), 50);
    EXPECT_GE(GetEasyUserConfigMgr()->getEasyUserCount(), 100);
    EXPECT_FALSE(GetMaskWordConfigMgr()->getEntries().empty());
    EXPECT_EQ(GetPayLineConfigMgr()->get(25, 3, 5).cells.size(), 5u);
    EXPECT_EQ(GetPayLineConfigMgr()->get(40, 4, 5).cells.size(), 5u);
    EXPECT_FALSE(GetPolylineConfigMgr()->get(8, 3, 3).points.empty());
    EXPECT_EQ(GetMultipleConfigMgr()->get(1).multiple, 1);
    EXPECT_FALSE(anyAssertion());

    // A table that holds rows is not read again, even when the file changes.
    const int players = GetEasyUserConfigMgr()->getEasyUserCount();
    // The temporary folder is searched first, so a second read would find this file and drop the
    // count from at least 100 to 1.
    write("Config/EasyUser.json", R"({"1": {"Name": "A", "Gold": 1, "HeadPic": 1, "GameID": 1}})");
    EXPECT_TRUE(GameConfigManager::getInstance()->initData());
    EXPECT_EQ(GetEasyUserConfigMgr()->getEasyUserCount(), players);
}
