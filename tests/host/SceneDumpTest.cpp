// The scene dump a play script prints: where each node is and what it shows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayDriver.h"
#include "SceneDump.h"
#include "pf/action/MoveBy.h"
#include "pf/graphics/ShaderProgram.h"
#include "pf/graphics/Sprite.h"
#include "pf/scene/Scene.h"
#include "pf/ui/CheckBox.h"
#include "pf/ui/ImageView.h"
#include "pf/ui/Text.h"
#include "platform/ResourceFixture.h"

namespace {

// The frame's rectangle is 30x40 but its source size is 32x44. The two differ so that the dumps
// below show which one is printed: a node drawing seven.png reports size=(32,44).
const char* const kSheet =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
    "<key>frames</key><dict><key>seven.png</key><dict>"
    "<key>frame</key><string>{{0,0},{30,40}}</string>"
    "<key>sourceSize</key><string>{32,44}</string></dict></dict></dict></plist>\n";

class SceneDumpTest : public pf::test::ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        // The picture and its plist have to be on disk before the frame cache loads the sheet. No
        // file seven.png is written, so that name resolves only through the cache.
        write("ui/reels.png", pf::test::pngBytes(64, 64));
        write("ui/reels.plist", kSheet);
        write("ui/star.png", pf::test::pngBytes(16, 12));
        pf::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/reels.plist");
        scene_ = pf::Scene::create();
        director()->runWithScene(scene_);
        step();
    }

    // A board at (100,50) drawn at twice its size: a sheet frame, a tinted picture, a
    // child that moved, a tile showing a sheet frame and a two-line text.
    pf::Node* addBoard() {
        pf::Node* board = pf::Node::create();
        board->setName("board");
        board->setTag(7);
        // Dumped positions are in scene coordinates, so a child's own position is doubled and
        // moved by (100,50): the symbol at (10,20) prints as (120,90). Sizes stay unscaled, and
        // the board still prints (200,100).
        board->setPosition(100, 50);
        board->setScale(2);
        board->setContentSize(pf::Size(200, 100));
        scene_->addChild(board);

        pf::Sprite* symbol = pf::Sprite::createWithSpriteFrameName("seven.png");
        symbol->setName("symbol");
        symbol->setPosition(10, 20);
        board->addChild(symbol);

        pf::Sprite* star = pf::Sprite::create("ui/star.png");
        star->setName("star");
        // Chosen for the rounding to one decimal: x is 100 + 2 * 10.26 = 120.52, printed 120.5,
        // and y is 50 - 0.04 = 49.96, printed 50 with no decimal and no minus sign.
        star->setPosition(10.26f, -0.02f);
        star->setColor(pf::Color3B{255, 128, 0});
        star->setOpacity(128);
        star->setVisible(false);
        board->addChild(star);

        pf::Node* mover = pf::Node::create();
        mover->setName("mover");
        mover->setContentSize(pf::Size(12.34f, 5));
        // The move ends at (-30,15), which the board's scale and place turn into (40,80). A dump
        // taken before the move is over would print another position.
        mover->setPosition(-60, 0);
        mover->runAction(pf::MoveBy::create(0.5f, pf::Vec2(30, 15)));
        board->addChild(mover);

        pf::ui::ImageView* tile =
            pf::ui::ImageView::create("seven.png", pf::ui::Widget::TextureResType::PLIST);
        tile->setName("tile");
        tile->setPosition(pf::Vec2(50, 25));
        board->addChild(tile);

        // The line break and the quotes must come out escaped, or this node would spread over two
        // log lines.
        pf::ui::Text* text = pf::ui::Text::create("Win\n\"big\"", "", 20);
        text->setName("caption");
        board->addChild(text);
        return board;
    }

    // Set anew by SetUp for each test and handed to the director; the fixture itself never
    // releases it.
    pf::Scene* scene_ = nullptr;
};

TEST_F(SceneDumpTest, EachLineSaysWhereTheNodeIsAndWhatItShows) {
    addBoard();
    step(31);  // the move's half second and one frame more
    // Children follow their parent in the order they were added, two spaces deeper per level. The
    // inner nodes of the tile and the text are listed too, with empty names. Colour and opacity
    // appear only for the star, the one node given either.
    const std::vector<std::string> expected = {
        "Node name=\"board\" tag=7 visible=1 pos=(100,50) size=(200,100)",
        "  Sprite name=\"symbol\" tag=-1 visible=1 pos=(120,90) size=(32,44) file=\"ui/reels.png\" "
        "frame=\"seven.png\"",
        "  Sprite name=\"star\" tag=-1 visible=0 pos=(120.5,50) size=(16,12) file=\"ui/star.png\" "
        "color=(255,128,0) opacity=128",
        "  Node name=\"mover\" tag=-1 visible=1 pos=(40,80) size=(12.3,5)",
        "  ImageView name=\"tile\" tag=-1 visible=1 pos=(200,100) size=(32,44) file=\"ui/reels.png\" "
        "frame=\"seven.png\"",
        "    Scale9Sprite name=\"\" tag=-1 visible=1 pos=(200,100) size=(32,44) file=\"ui/reels.png\" "
        "frame=\"seven.png\"",
        "  Text name=\"caption\" tag=-1 visible=1 pos=(100,50) size=(50,40) text=\"Win\\n\\\"big\\\"\"",
        "    Label name=\"\" tag=-1 visible=1 pos=(100,50) size=(50,40)",
    };
    std::string error;
    // The same node is addressed by tag and then by name, so the expected lines must appear twice.
    auto commands = PlayScript::parse("dump #7\ndump board", error);
    ASSERT_TRUE(commands) << error;
    PlayDriver driver(std::move(*commands));
    ASSERT_EQ(driver.advance(), PlayDriver::Status::Finished) << driver.error();
    std::vector<std::string> twice = expected;
    twice.insert(twice.end(), expected.begin(), expected.end());
    // The whole log is compared, so any other line logged during the test would fail it.
    EXPECT_EQ(pf::LogRecorder::lines(), twice) << "a log line per node, the subtree only";
}

TEST_F(SceneDumpTest, TheWholeSceneStartsAtTheRootAndAMissingNodeFailsTheDump) {
    addBoard();
    const std::string dump = PlayDriver::dumpScene();
    // Searching backwards from position 0 matches only at the start, which makes this a prefix
    // check. The scene's size is left open.
    EXPECT_EQ(dump.rfind("Scene name=\"\" tag=-1 visible=1 pos=(0,0) size=(", 0), 0u) << dump;
    // The line break and exactly two spaces before the name pin the board as a direct child of the
    // root.
    EXPECT_NE(dump.find("\n  Node name=\"board\""), std::string::npos) << dump;
    EXPECT_EQ(dump, SceneDump::of(*scene_));

    std::string error;
    // The board's tag is 7, so nothing answers to 8. The script still parses; the failure comes
    // only when the command runs, and the error quotes its line and text.
    auto commands = PlayScript::parse("dump #8", error);
    ASSERT_TRUE(commands) << error;
    PlayDriver driver(std::move(*commands));
    EXPECT_EQ(driver.advance(), PlayDriver::Status::Failed);
    EXPECT_EQ(driver.error(), "play line 1 (dump #8): no node #8");
}

// A check box's line ends with its selection, which a tap or the game changes.
TEST_F(SceneDumpTest, ACheckBoxSaysWhetherItIsSelected) {
    pf::ui::CheckBox* box = pf::ui::CheckBox::create("ui/star.png", "", "", "", "");
    box->setName("_soundBox");
    box->setPosition(pf::Vec2(40, 30));
    scene_->addChild(box);
    // Dumps the box afresh on each call and keeps only its own line, leaving out any lines of its
    // inner nodes.
    const auto firstLine = [box] {
        const std::string dump = SceneDump::of(*box);
        return dump.substr(0, dump.find('\n'));
    };
    const std::string line =
        "CheckBox name=\"_soundBox\" tag=-1 visible=1 pos=(40,30) size=(16,12) file=\"ui/star.png\"";
    EXPECT_EQ(firstLine(), line + " selected=0");
    box->setSelected(true);
    EXPECT_EQ(firstLine(), line + " selected=1");
}

// A sprite the game gave a shader (a button drawn grey) names its fragment shader.
TEST_F(SceneDumpTest, ASpriteWithAShaderNamesIt) {
    // Both shader sources must exist before the program is created from them further down.
    write("shader/General.vsh", "void main() {}");
    write("shader/Gray.fsh", "void main() {}");
    pf::Sprite* star = pf::Sprite::create("ui/star.png");
    star->setName("star");
    scene_->addChild(star);
    const std::string plain =
        "Sprite name=\"star\" tag=-1 visible=1 pos=(0,0) size=(16,12) file=\"ui/star.png\"";
    // The full dump is compared without cutting: a node with no children gives a single line with
    // no line break at its end.
    EXPECT_EQ(SceneDump::of(*star), plain);
    star->setShaderProgram(pf::ShaderProgram::createWithFilenames("shader/General.vsh", "shader/Gray.fsh"));
    EXPECT_EQ(SceneDump::of(*star), plain + " shader=\"shader/Gray.fsh\"");
}

}  // namespace
