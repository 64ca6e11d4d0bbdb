// The pay table from its packaged layout over the running machine's pictures (the package
// machine, id -1, outside a game scene): paging while the next picture exists, the button
// states at each end, a machine without its first picture, and closing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Classes/Game/Scene/SceneFixture.h"
#include "Game/Layer/PayTableDialogLayer.h"
#include "Utils/WidgetUtils.h"
#include "pf/files/FileUtils.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/ui/Button.h"
#include "pf/ui/ImageView.h"
#include "support/TestEnvironment.h"

namespace {

// Each test calls open() with the picture numbers that should exist, then taps the table's own
// buttons and reads back the page, the picture file and the button states. The pictures share
// identical content, so a page is recognised by its file name and not by how it looks. The
// temporary directory belongs to the test object and serves repeated calls of open() within one
// test.
class PayTableDialogLayerTest : public SceneFixture {
protected:
    // The machine's pictures `pages` (copies of a packaged picture), then the pay table.
    PayTableDialogLayer* open(const std::vector<int>& pages) {
        std::ifstream in(pf::test::sourceDir() + "res/res/Common/line.png", std::ios::binary);
        const std::string picture((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Pictures of an earlier call must go first. Without this, the case with only picture 2
        // would still find picture 1 from the case before it.
        std::filesystem::remove_all(dir_.path() + "/Game-1");
        for (int page : pages) dir_.write("Game-1/Slot/PayIntro/" + std::to_string(page) + ".png", picture);
        pf::FileUtils::getInstance()->addSearchPath(dir_.path(), true);
        // The same relative names are used again with other files behind them, so paths resolved
        // earlier must be forgotten.
        pf::FileUtils::getInstance()->clearFullPathCache();
        auto* table = dynamic_cast<PayTableDialogLayer*>(
            pf::LayoutLoader::createNode("PayTableDialogLayer.csb", csbNodeLoadCallback));
        // EXPECT with an explicit return is needed because the ASSERT macros work only in
        // functions that return void. Callers therefore check for null themselves.
        EXPECT_NE(table, nullptr);
        if (!table) return nullptr;
        fitToWindowCentred(table);
        table->initAfterCreateNode();
        scene_->addChild(table);
        return table;
    }
    static std::string shown(PayTableDialogLayer* table) {
        return table->getPagePicture()->getRenderFile().file;
    }
    static bool nextOn(PayTableDialogLayer* table) { return table->getNextButton()->isEnabled(); }
    static bool backOn(PayTableDialogLayer* table) { return table->getBackButton()->isEnabled(); }

    pf::test::TempDir dir_;
};

// Starts on page 1 of three. Back is off because there is no earlier page, and next stays on while
// the following number has a picture: 2 and 3 do, 4 does not, so page 3 is the end.
TEST_F(PayTableDialogLayerTest, PagesThroughConsecutivePicturesAndStopsAtBothEnds) {
    PayTableDialogLayer* table = open({1, 2, 3});
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getPage(), 1);
    EXPECT_EQ(shown(table), "Game-1/Slot/PayIntro/1.png");
    EXPECT_FALSE(backOn(table));
    EXPECT_TRUE(nextOn(table));
    tapOn(table->getNextButton());
    EXPECT_EQ(shown(table), "Game-1/Slot/PayIntro/2.png");
    EXPECT_TRUE(backOn(table));
    EXPECT_TRUE(nextOn(table));
    tapOn(table->getNextButton());
    EXPECT_EQ(table->getPage(), 3);
    EXPECT_EQ(shown(table), "Game-1/Slot/PayIntro/3.png");
    EXPECT_FALSE(nextOn(table));
    tapOn(table->getNextButton());  // disabled: stays
    EXPECT_EQ(table->getPage(), 3);
    tapOn(table->getBackButton());
    EXPECT_EQ(table->getPage(), 2);
    EXPECT_EQ(shown(table), "Game-1/Slot/PayIntro/2.png");
}

struct EdgeCase {
    const char* name;
    std::vector<int> pages;
    bool next;
};

TEST_F(PayTableDialogLayerTest, OnePictureOrNoFirstPictureLeaveOnlyWhatExists) {
    // The next button depends on picture 2 alone. With only picture 1 it is off; with picture 2
    // but no picture 1 it is on, although the first page has nothing to show; with no pictures it
    // is off again.
    const EdgeCase cases[] = {{"only 1", {1}, false}, {"no 1, but 2", {2}, true}, {"none", {}, false}};
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        PayTableDialogLayer* table = open(c.pages);
        ASSERT_NE(table, nullptr);
        EXPECT_FALSE(backOn(table));
        EXPECT_EQ(nextOn(table), c.next);
        // Takes the table off the scene, so the next case does not stack its own on top.
        table->removeFromParent();
    }
}

TEST_F(PayTableDialogLayerTest, BackgroundFillsTheScreenAndCloseRemovesTheTable) {
    PayTableDialogLayer* table = open({1});
    ASSERT_NE(table, nullptr);
    auto* background = dynamic_cast<pf::ui::ImageView*>(pf::findDescendantByTag(table, 848));
    ASSERT_NE(background, nullptr);
    // The layout has a size of its own, so this shows that the background was stretched to the
    // visible area.
    EXPECT_EQ(background->getContentSize(), director()->getVisibleSize());
    auto* close = dynamic_cast<pf::ui::Button*>(pf::findDescendantByTag(table, 33));
    ASSERT_NE(close, nullptr);
    tapOn(close);
    // Checked without a step in between: the tap itself has to detach the table.
    EXPECT_EQ(table->getParent(), nullptr);
}

}  // namespace
