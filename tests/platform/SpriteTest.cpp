/*
 * Exercises how sprites take their size, texture and frame from files, textures and cached sprite
 * frames, and how they hold on to shared objects. The fixture writes a 40 × 60 PNG and a 100 × 50
 * JPEG, so a content size tells which image or rectangle it came from. Creation failures are
 * checked as null results, with a log line where a name could not be found. Reference counts show
 * what a sprite retains.
 */
#include <gtest/gtest.h>

#include "ResourceFixture.h"
#include "pf/graphics/Scale9Sprite.h"
#include "pf/graphics/ShaderProgram.h"
#include "pf/graphics/Sprite.h"
#include "pf/graphics/SpriteFrame.h"
#include "pf/graphics/SpriteFrameCache.h"
#include "pf/graphics/Texture2D.h"
#include "pf/graphics/TextureCache.h"

namespace {

using pf::Rect;
using pf::Size;
using pf::Sprite;
using pf::SpriteFrame;
using pf::Vec2;

class SpriteTest : public pf::test::ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        write("card.png", pf::test::pngBytes(40, 60));
        write("photo.jpg", pf::test::jpegBytes(100, 50));
    }
    // Goes through the texture cache, so repeated calls within a test give the same pointer as
    // long as the cache is not emptied; the pointer comparisons rely on that.
    pf::Texture2D* card() const { return pf::TextureCache::getInstance()->addImage("card.png"); }
};

// Like a card sprite that starts blank and gets its face later.
class BlankSprite : public Sprite {
public:
    // Initialising with a null texture has to count as success, or the creation would give no
    // sprite.
    bool init() override { return initWithTexture(nullptr); }
};

TEST_F(SpriteTest, CreateFromFileTakesTheHeaderSize) {
    Sprite* sprite = Sprite::create("photo.jpg");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(100, 50));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 100, 50));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(sprite->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(sprite->getTexture()->getPath(), pathOf("photo.jpg"));
    sprite->setTag(7);
    EXPECT_EQ(sprite->getDescription(), "<Sprite | Tag = 7>");
    // With a rectangle the content size is that of the rectangle, not of the 40 × 60 image.
    EXPECT_EQ(Sprite::create("card.png", Rect(5, 5, 10, 12))->getContentSize(), Size(10, 12));
}

TEST_F(SpriteTest, MissingFileLogsAndGivesNull) {
    EXPECT_EQ(Sprite::create("nope.png"), nullptr);
    EXPECT_TRUE(pf::LogRecorder::contains("texture: cannot load nope.png"));
    // Null arguments give a null sprite, while the unknown frame name below is also logged.
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("ghost"), nullptr);
    EXPECT_TRUE(pf::LogRecorder::contains("sprite: no frame named ghost"));
}

TEST_F(SpriteTest, EmptySpriteFromNullTexture) {
    BlankSprite* blank = pf::createAutoreleased<BlankSprite>();
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->getTexture(), nullptr);
    EXPECT_EQ(blank->getContentSize(), Size::ZERO);
    EXPECT_EQ(blank->getSpriteFrame(), nullptr);
    // Setting a texture on the blank sprite also sets its size from zero to the whole image.
    blank->setTexture(card());
    EXPECT_EQ(blank->getContentSize(), Size(40, 60));
    EXPECT_EQ(Sprite::create()->getTexture(), nullptr);
}

TEST_F(SpriteTest, FramesSetTextureRectAndOriginalSize) {
    // The rectangle (20 × 30) and the original size (24 × 34) differ on purpose, so the checks can
    // tell which of them sets the content size: it is the original size.
    SpriteFrame* frame =
        SpriteFrame::createWithTexture(card(), Rect(2, 3, 20, 30), true, Vec2(1, 1), Size(24, 34));
    pf::SpriteFrameCache::getInstance()->addSpriteFrame(frame, "face");
    Sprite* sprite = Sprite::createWithSpriteFrameName("face");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getSpriteFrame(), frame);
    EXPECT_EQ(sprite->getTexture(), card());
    EXPECT_EQ(sprite->getTextureRect(), Rect(2, 3, 20, 30));
    EXPECT_TRUE(sprite->isTextureRectRotated());
    EXPECT_EQ(sprite->getContentSize(), Size(24, 34));

    // A new rectangle breaks the link to the cached frame. From then on getSpriteFrame returns a
    // different, non-null frame that describes the current rectangle.
    sprite->setTextureRect(Rect(0, 0, 8, 9));
    EXPECT_EQ(sprite->getContentSize(), Size(8, 9));
    SpriteFrame* current = sprite->getSpriteFrame();
    ASSERT_NE(current, nullptr);
    EXPECT_NE(current, frame);
    EXPECT_EQ(current->getRect(), Rect(0, 0, 8, 9));

    sprite->setSpriteFrame("face");
    EXPECT_EQ(sprite->getSpriteFrame(), frame);
    // An unknown name is logged and leaves the current frame in place.
    sprite->setSpriteFrame("missing");
    EXPECT_TRUE(pf::LogRecorder::contains("sprite: no frame named missing"));
    EXPECT_EQ(sprite->getSpriteFrame(), frame);

    // Changing the texture drops the frame's size and uses the whole 100 × 50 image.
    sprite->setTexture("photo.jpg");
    EXPECT_EQ(sprite->getContentSize(), Size(100, 50));
}

TEST_F(SpriteTest, RecordsFlipsBlendAndShader) {
    write("grey.vsh", "void main() {}");
    write("grey.fsh", "void main() {}");
    Sprite* sprite = Sprite::create("card.png");
    sprite->setFlippedX(true);
    sprite->setBlendFunc(pf::BlendFunc::ADDITIVE);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_FALSE(sprite->isFlippedY());
    EXPECT_EQ(sprite->getBlendFunc(), pf::BlendFunc::ADDITIVE);

    pf::ShaderProgram* program = pf::ShaderProgram::createWithFilenames("grey.vsh", "grey.fsh");
    ASSERT_NE(program, nullptr);
    // Taken before the sprite gets the program, so the test sees just the sprite's own reference:
    // one more while it is set, and back to this value after it is set to null.
    const unsigned before = program->getReferenceCount();
    sprite->setShaderProgram(program);
    EXPECT_EQ(sprite->getShaderProgram(), program);
    EXPECT_EQ(program->getReferenceCount(), before + 1);
    sprite->setShaderProgram(nullptr);
    EXPECT_EQ(program->getReferenceCount(), before);
}

TEST_F(SpriteTest, SpriteRetainsItsTexture) {
    Sprite* sprite = Sprite::create("card.png");
    // Keeps the sprite alive through the drain below, which gives up the references held by the
    // pool.
    sprite->retain();
    pf::Texture2D* texture = sprite->getTexture();
    pf::TextureCache::getInstance()->removeAllTextures();
    pf::AutoreleasePool::getInstance().drain();
    // The cache and the pool have let go, so the one remaining reference is the sprite's. The
    // texture pointer must not be used after the final release of the sprite.
    EXPECT_EQ(texture->getReferenceCount(), 1u);
    EXPECT_EQ(texture->getContentSize(), Size(40, 60));
    sprite->release();
}

TEST_F(SpriteTest, Scale9SpriteKeepsInsetsAndPreferredSize) {
    // The empty rectangle stands for the whole image. The insets leave a border of 4 on all sides:
    // 4 + 32 + 4 = 40 and 4 + 52 + 4 = 60.
    auto* sprite = pf::ui::Scale9Sprite::create("card.png", Rect(), Rect(4, 4, 32, 52));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getCapInsets(), Rect(4, 4, 32, 52));
    EXPECT_EQ(sprite->getOriginalSize(), Size(40, 60));
    // The preferred size changes the content size, while the original size still reports the
    // image.
    sprite->setPreferredSize(Size(200, 80));
    EXPECT_EQ(sprite->getContentSize(), Size(200, 80));
    EXPECT_EQ(sprite->getOriginalSize(), Size(40, 60));
    EXPECT_EQ(pf::ui::Scale9Sprite::create("none.png"), nullptr);
    EXPECT_EQ(pf::ui::Scale9Sprite::createWithSpriteFrameName("none"), nullptr);
}

}  // namespace
