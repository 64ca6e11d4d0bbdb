/*
 * Loads sprite frames from generated plist files and checks the frames, their texture and what
 * stays in the cache after removal. The helpers build the plist text, the fixture writes it beside
 * real image files in a temporary directory, and the cache resolves both through the search path.
 * Frames are then looked up by name, and failures are checked through the log as well as through
 * null results.
 */
#include <gtest/gtest.h>

#include "ResourceFixture.h"
#include "pf/graphics/SpriteFrame.h"
#include "pf/graphics/SpriteFrameCache.h"
#include "pf/graphics/Texture2D.h"
#include "pf/graphics/TextureCache.h"

namespace {

using pf::Rect;
using pf::Size;
using pf::SpriteFrame;
using pf::SpriteFrameCache;
using pf::Vec2;

// Wraps the frame entries in a complete plist. The metadata is placed after the frames dictionary,
// inside the root one, so it must bring its own key and value; when empty, the plist names no
// texture.
std::string atlas(const std::string& frames, const std::string& metadata = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
           "<key>frames</key><dict>" +
           frames + "</dict>" + metadata + "</dict></plist>\n";
}

// One key and dictionary pair for the frames dictionary. Name and body are inserted unescaped, so
// they must be valid XML already.
std::string entry(const std::string& name, const std::string& body) {
    return "<key>" + name + "</key><dict>" + body + "</dict>";
}

class SpriteFrameCacheTest : public pf::test::ResourceFixture {
protected:
    SpriteFrameCache* cache() const { return SpriteFrameCache::getInstance(); }
};

TEST_F(SpriteFrameCacheTest, ReadsFramesWithRotationOffsetAndSourceSize) {
    write("ui/pack.png", pf::test::pngBytes(64, 64));
    // "a.png" gives just the frame rectangle and so shows the defaults: not rotated, original size
    // equal to the rectangle's 10 × 20. "b.png" sets all the optional keys and has spaces inside
    // its rectangle string, which must parse too.
    write("ui/sheet.plist",
          atlas(entry("a.png", "<key>frame</key><string>{{0,0},{10,20}}</string>") +
                    entry("b.png",
                          "<key>frame</key><string>{{10, 2}, {30, 40}}</string>"
                          "<key>rotated</key><true/>"
                          "<key>offset</key><string>{1,-1}</string>"
                          "<key>sourceSize</key><string>{32,44}</string>"),
                "<key>metadata</key><dict><key>textureFileName</key><string>pack.png</string></dict>"));
    cache()->addSpriteFramesWithFile("ui/sheet.plist");
    EXPECT_TRUE(cache()->isSpriteFramesWithFileLoaded("ui/sheet.plist"));

    SpriteFrame* a = cache()->getSpriteFrameByName("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getRect(), Rect(0, 0, 10, 20));
    EXPECT_FALSE(a->isRotated());
    EXPECT_EQ(a->getOriginalSize(), Size(10, 20));
    // The plist says "pack.png", which is taken relative to the plist's own directory and so
    // becomes "ui/pack.png".
    EXPECT_EQ(a->getTexture(), pf::TextureCache::getInstance()->getTextureForKey("ui/pack.png"));

    SpriteFrame* b = cache()->getSpriteFrameByName("b.png");
    ASSERT_NE(b, nullptr);
    // The rectangle stays as written, 30 × 40, although the frame is rotated; width and height are
    // not swapped.
    EXPECT_EQ(b->getRect(), Rect(10, 2, 30, 40));
    EXPECT_TRUE(b->isRotated());
    EXPECT_EQ(b->getOffset(), Vec2(1, -1));
    EXPECT_EQ(b->getOriginalSize(), Size(32, 44));
}

TEST_F(SpriteFrameCacheTest, TextureDefaultsToThePlistNameWithPng) {
    write("sheet.png", pf::test::pngBytes(16, 8));
    // Without metadata the extension is exchanged, so "sheet.plist" leads to "sheet.png".
    write("sheet.plist", atlas(entry("x", "<key>frame</key><string>{{1,2},{3,4}}</string>")));
    cache()->addSpriteFramesWithFile("sheet.plist");
    SpriteFrame* x = cache()->getSpriteFrameByName("x");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->getTexture()->getPath(), pathOf("sheet.png"));
    EXPECT_EQ(x->getTexture()->getContentSize(), Size(16, 8));
}

TEST_F(SpriteFrameCacheTest, BadFramesAreSkippedAndMissingTextureAddsNothing) {
    write("good.png", pf::test::pngBytes(4, 4));
    // "bad" lacks the inner braces of {{x,y},{w,h}} and "none" has no frame key at all. Both are
    // left out while "ok" from the same file is still added.
    write("good.plist", atlas(entry("ok", "<key>frame</key><string>{{0,0},{4,4}}</string>") +
                              entry("bad", "<key>frame</key><string>{0,0,4,4}</string>") +
                              entry("none", "<key>rotated</key><false/>")));
    cache()->addSpriteFramesWithFile("good.plist");
    EXPECT_NE(cache()->getSpriteFrameByName("ok"), nullptr);
    EXPECT_EQ(cache()->getSpriteFrameByName("bad"), nullptr);
    EXPECT_EQ(cache()->getSpriteFrameByName("none"), nullptr);
    EXPECT_TRUE(pf::LogRecorder::contains("sprite frames: bad frame bad in good.plist"));

    // No orphan.png is written, so the default texture cannot be loaded. The frame itself is well
    // formed, but it is not added and the plist does not count as loaded.
    write("orphan.plist", atlas(entry("lost", "<key>frame</key><string>{{0,0},{4,4}}</string>")));
    cache()->addSpriteFramesWithFile("orphan.plist");
    EXPECT_EQ(cache()->getSpriteFrameByName("lost"), nullptr);
    EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("orphan.plist"));
    EXPECT_TRUE(pf::LogRecorder::contains("texture: cannot load orphan.png"));

    cache()->addSpriteFramesWithFile("absent.plist");
    EXPECT_TRUE(pf::LogRecorder::contains("plist: cannot read absent.plist"));
}

TEST_F(SpriteFrameCacheTest, RemovingAFileKeepsFramesOthersReplaced) {
    write("one.png", pf::test::pngBytes(4, 4));
    write("one.plist", atlas(entry("shared", "<key>frame</key><string>{{0,0},{1,1}}</string>") +
                             entry("mine", "<key>frame</key><string>{{0,0},{2,2}}</string>")));
    cache()->addSpriteFramesWithFile("one.plist");
    // The 3 × 3 rectangle sets this frame apart from the 1 × 1 one that the plist stored under the
    // same name.
    SpriteFrame* replacement = SpriteFrame::createWithTexture(
        pf::TextureCache::getInstance()->addImage("one.png"), Rect(0, 0, 3, 3));
    cache()->addSpriteFrame(replacement, "shared");
    // Removal goes by the frames that came from the file, not by name alone: "mine" goes, but
    // "shared" now holds another frame and stays until it is removed by name.
    cache()->removeSpriteFramesFromFile("one.plist");
    EXPECT_EQ(cache()->getSpriteFrameByName("mine"), nullptr);
    EXPECT_EQ(cache()->getSpriteFrameByName("shared"), replacement);
    EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("one.plist"));
    cache()->removeSpriteFrameByName("shared");
    EXPECT_EQ(cache()->getSpriteFrameByName("shared"), nullptr);
}

TEST_F(SpriteFrameCacheTest, WholeImageFrameFromTexture) {
    // The file holds a JPEG header without real picture data, which is enough because the size is
    // read from the header.
    write("whole.jpg", pf::test::jpegBytes(20, 10));
    pf::Texture2D* texture = pf::TextureCache::getInstance()->addImage("whole.jpg");
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(0, 0, 20, 10));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getTexture(), texture);
    EXPECT_EQ(frame->getOriginalSize(), Size(20, 10));
    EXPECT_EQ(SpriteFrame::createWithTexture(nullptr, Rect(0, 0, 1, 1)), nullptr);
    // The rectangle passed in is kept as it is, even though it covers just a part of the 20 × 10
    // image.
    EXPECT_EQ(SpriteFrame::create("whole.jpg", Rect(0, 0, 5, 5))->getRect(), Rect(0, 0, 5, 5));
}

}  // namespace
