/*
 * Checks the table that connects reader names to the game's layout readers, and what registering
 * it changes when a layout is loaded. The first two tests compare the names and the instances
 * behind them with complete lists. The last two load real layouts, where the loader asks the
 * object factory for a reader by name and so builds the game's class in place of a stock one.
 * Registration is an explicit call, so a test that depends on the readers makes it before loading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Reader/ReaderFixture.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "Game/Widget/ReuseListView.h"
#include "Reader/AboutLayerReader.h"
#include "Reader/AgreementLayerReader.h"
#include "Reader/AutoScrollTimesNodeReader.h"
#include "Reader/BigWinLayerReader.h"
#include "Reader/BonusResultLayerReader.h"
#include "Reader/ClippingRectNodeReader.h"
#include "Reader/CommonDialogLayerReader.h"
#include "Reader/CommonDialogLittleLayerReader.h"
#include "Reader/CustomClippingNodeReader.h"
#include "Reader/DoubleLayerReader.h"
#include "Reader/FieldCardReader.h"
#include "Reader/FlyGoldNodeReader.h"
#include "Reader/FreeSpinResultLayerReader.h"
#include "Reader/GameLayerReader.h"
#include "Reader/GameUILayerReader.h"
#include "Reader/HomeLayerReader.h"
#include "Reader/LayoutReaderRegistry.h"
#include "Reader/LittleGameIntroLayerReader.h"
#include "Reader/LittleGameLayerReader.h"
#include "Reader/LittleGameResultLayerReader.h"
#include "Reader/LoadingSceneReader.h"
#include "Reader/LoginSceneReader.h"
#include "Reader/LogoNodeReader.h"
#include "Reader/MatchItemReader.h"
#include "Reader/MatchNodeReader.h"
#include "Reader/MatchRewardLayerReader.h"
#include "Reader/MegaWinLayerReader.h"
#include "Reader/NoMoneyNoticeLayerReader.h"
#include "Reader/NoticeLayerReader.h"
#include "Reader/OtherPlayerLayerReader.h"
#include "Reader/OtherPlayerNodeReader.h"
#include "Reader/PayTableDialogLayerReader.h"
#include "Reader/PokerNodeReader.h"
#include "Reader/RateUsLayerReader.h"
#include "Reader/RemoveGameInfoReader.h"
#include "Reader/RemoveGameLayerReader.h"
#include "Reader/ReuseListViewReader.h"
#include "Reader/SceneItemNodeReader.h"
#include "Reader/ScenePageItemReader.h"
#include "Reader/SettingLayerReader.h"
#include "Reader/SettingNodeReader.h"
#include "Reader/TabBarReader.h"
#include "Reader/TopNodeReader.h"
#include "Reader/UnlockNewGameLayerReader.h"
#include "Reader/UpgradeLayerReader.h"
#include "Reader/WebImageViewReader.h"
#include "Reader/WebLayerReader.h"
#include "Reader/YouWinNodeReader.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/ui/ListView.h"

namespace {

using Registry = ReaderFixture;

TEST_F(Registry, RegistersTheReadersInTheirFixedOrder) {
    // The comparison covers order as well as content, so adding, removing or moving a registration
    // means changing this list at the same position. The names are the registered strings, which
    // for "ListViewReader" and "ImageViewReader" differ from the names of the reader classes
    // behind them.
    const std::vector<std::string> expected = {
        "GameLayerReader",
        "ClippingRectNodeReader",
        "CommonDialogLayerReader",
        "PayTableDialogLayerReader",
        "LittleGameLayerReader",
        "GameUILayerReader",
        "LittleGameIntroLayerReader",
        "LittleGameResultLayerReader",
        "AutoScrollTimesNodeReader",
        "TopNodeReader",
        "BonusResultLayerReader",
        "HomeLayerReader",
        "SceneItemNodeReader",
        "ScenePageItemReader",
        "LogoNodeReader",
        "LoginSceneReader",
        "SettingNodeReader",
        "LoadingSceneReader",
        "AboutLayerReader",
        "SettingLayerReader",
        "RemoveGameInfoReader",
        "RemoveGameLayerReader",
        "FreeSpinResultLayerReader",
        "CustomClippingNodeReader",
        "UpgradeLayerReader",
        "TabBarReader",
        "ListViewReader",
        "ImageViewReader",
        "FlyGoldNodeReader",
        "PokerNodeReader",
        "DoubleLayerReader",
        "BigWinLayerReader",
        "MegaWinLayerReader",
        "UnlockNewGameLayerReader",
        "RateUsLayerReader",
        "MatchNodeReader",
        "MatchItemReader",
        "MatchRewardLayerReader",
        "FieldCardReader",
        "NoticeLayerReader",
        "OtherPlayerNodeReader",
        "OtherPlayerLayerReader",
        "NoMoneyNoticeLayerReader",
        "YouWinNodeReader",
        "CommonDialogLittleLayerReader",
        "WebLayerReader",
        "AgreementLayerReader",
    };
    // Reads the table of names directly; this test does not need registAllLayoutReaders().
    EXPECT_EQ(layoutReaderRegistrationNames(), expected);
}

TEST_F(Registry, EachNameHandsOutItsReadersInstance) {
    // Fills the factory first, since createObject() below looks the readers up by name.
    registAllLayoutReaders();
    struct Case {
        const char* name;
        // Held as the common base pointer, so that readers of different classes fit in one table
        // and compare directly with what the factory returns.
        pf::Ref* reader;
    };
    // Most names equal the reader's class name. Two do not: "ListViewReader" gives
    // ReuseListViewReader and "ImageViewReader" gives WebImageViewReader. That is how the game's
    // own versions take the place of the stock list and image views. A new registration needs an
    // entry here as well as in the ordered list above.
    const Case cases[] = {
        {"GameLayerReader", GameLayerReader::getInstance()},
        {"ClippingRectNodeReader", ClippingRectNodeReader::getInstance()},
        {"CommonDialogLayerReader", CommonDialogLayerReader::getInstance()},
        {"PayTableDialogLayerReader", PayTableDialogLayerReader::getInstance()},
        {"LittleGameLayerReader", LittleGameLayerReader::getInstance()},
        {"GameUILayerReader", GameUILayerReader::getInstance()},
        {"LittleGameIntroLayerReader", LittleGameIntroLayerReader::getInstance()},
        {"LittleGameResultLayerReader", LittleGameResultLayerReader::getInstance()},
        {"AutoScrollTimesNodeReader", AutoScrollTimesNodeReader::getInstance()},
        {"TopNodeReader", TopNodeReader::getInstance()},
        {"BonusResultLayerReader", BonusResultLayerReader::getInstance()},
        {"HomeLayerReader", HomeLayerReader::getInstance()},
        {"SceneItemNodeReader", SceneItemNodeReader::getInstance()},
        {"ScenePageItemReader", ScenePageItemReader::getInstance()},
        {"LogoNodeReader", LogoNodeReader::getInstance()},
        {"LoginSceneReader", LoginSceneReader::getInstance()},
        {"SettingNodeReader", SettingNodeReader::getInstance()},
        {"LoadingSceneReader", LoadingSceneReader::getInstance()},
        {"AboutLayerReader", AboutLayerReader::getInstance()},
        {"SettingLayerReader", SettingLayerReader::getInstance()},
        {"RemoveGameInfoReader", RemoveGameInfoReader::getInstance()},
        {"RemoveGameLayerReader", RemoveGameLayerReader::getInstance()},
        {"FreeSpinResultLayerReader", FreeSpinResultLayerReader::getInstance()},
        {"CustomClippingNodeReader", CustomClippingNodeReader::getInstance()},
        {"UpgradeLayerReader", UpgradeLayerReader::getInstance()},
        {"TabBarReader", TabBarReader::getInstance()},
        {"ListViewReader", ReuseListViewReader::getInstance()},
        {"ImageViewReader", WebImageViewReader::getInstance()},
        {"FlyGoldNodeReader", FlyGoldNodeReader::getInstance()},
        {"PokerNodeReader", PokerNodeReader::getInstance()},
        {"DoubleLayerReader", DoubleLayerReader::getInstance()},
        {"BigWinLayerReader", BigWinLayerReader::getInstance()},
        {"MegaWinLayerReader", MegaWinLayerReader::getInstance()},
        {"UnlockNewGameLayerReader", UnlockNewGameLayerReader::getInstance()},
        {"RateUsLayerReader", RateUsLayerReader::getInstance()},
        {"MatchNodeReader", MatchNodeReader::getInstance()},
        {"MatchItemReader", MatchItemReader::getInstance()},
        {"MatchRewardLayerReader", MatchRewardLayerReader::getInstance()},
        {"FieldCardReader", FieldCardReader::getInstance()},
        {"NoticeLayerReader", NoticeLayerReader::getInstance()},
        {"OtherPlayerNodeReader", OtherPlayerNodeReader::getInstance()},
        {"OtherPlayerLayerReader", OtherPlayerLayerReader::getInstance()},
        {"NoMoneyNoticeLayerReader", NoMoneyNoticeLayerReader::getInstance()},
        {"YouWinNodeReader", YouWinNodeReader::getInstance()},
        {"CommonDialogLittleLayerReader", CommonDialogLittleLayerReader::getInstance()},
        {"WebLayerReader", WebLayerReader::getInstance()},
        {"AgreementLayerReader", AgreementLayerReader::getInstance()},
    };
    // Compares identity, not type: the factory has to hand out the shared instance, and a freshly
    // made reader of the right class would fail. The name is printed because the loop would
    // otherwise not show which entry broke.
    for (const Case& c : cases)
        EXPECT_EQ(pf::ObjectFactory::getInstance()->createObject(c.name), c.reader) << c.name;
}

// Loads the same layout before and after registration, so the difference between the two results
// comes from the registered readers alone. The list entry has a kind but no class, which shows
// that the replacement reaches layouts that never mention ReuseListView.
TEST_F(Registry, StockListViewInAnyLayoutIsBuiltAsReuseListView) {
    dir_.write("List.csb", R"({"layout": 1, "root": {"kind": "Layer", "children": [
        {"kind": "ListView", "name": "list", "size": [200, 300], "props": {"itemMargin": 6}}]}})");
    // Has to run before registAllLayoutReaders(), because once "ListViewReader" is registered the
    // list is already built as the game's class. The callback is the same in both loads, so it
    // cannot be the cause of the change.
    pf::Node* before = pf::LayoutLoader::createNode("List.csb", csbNodeLoadCallback);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(dynamic_cast<ReuseListView*>(before->getChildByName("list")), nullptr);

    registAllLayoutReaders();
    registAllLayoutReaders();  // a second registration changes nothing
    // The layout is loaded again because registration affects nodes created from then on; the tree
    // in "before" keeps its stock list.
    pf::Node* after = pf::LayoutLoader::createNode("List.csb", csbNodeLoadCallback);
    ASSERT_NE(after, nullptr);
    // The cast gives null for a stock list view, so this is the check that the replacement took
    // place.
    auto* list = dynamic_cast<ReuseListView*>(after->getChildByName("list"));
    ASSERT_NE(list, nullptr);
    // The replacement still receives the options stored for the stock kind: the size of 200 by 300
    // and the "itemMargin" of 6 from the layout.
    EXPECT_EQ(list->getContentSize().width, 200);
    EXPECT_EQ(list->getContentSize().height, 300);
    EXPECT_EQ(list->getItemsMargin(), 6);
}

TEST_F(Registry, LayoutNamingAGameClassBuildsThatClass) {
    // Without this call the factory would have no reader to offer for the class named in the
    // layout.
    registAllLayoutReaders();
    // Here the entry does name a class: "LoginScene" leads to the reader registered as
    // "LoginSceneReader", whereas the list above was matched by its kind.
    dir_.write("Scene.csb", R"({"layout": 1, "root": {"kind": "Scene", "class": "LoginScene"}})");
    // The cast tells a LoginScene from a plain scene, and it also gives null if the loader
    // returned nothing, so one check covers both failures.
    EXPECT_NE(dynamic_cast<LoginScene*>(pf::LayoutLoader::createNode("Scene.csb")), nullptr);
}

}  // namespace
