/*
 * Checks how textures are loaded, keyed, shared and removed by the texture cache, both directly
 * and through asynchronous requests. Small images are generated in memory and written to the
 * searched directory, or served by a file-utility subclass that acts as a pack. Sizes are compared
 * with the generated headers, and failures must give null, a log line and no cache entry.
 * Asynchronous results are recorded with the step number, since they are delivered during a step
 * and not inside the request.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ResourceFixture.h"
#include "pf/files/FileUtils.h"
#include "pf/graphics/Texture2D.h"
#include "pf/graphics/TextureCache.h"
#include "pf/scene/Director.h"
#include "pf/scene/Scheduler.h"

namespace {

using pf::Size;
using pf::Texture2D;
using pf::TextureCache;

class TextureCacheTest : public pf::test::ResourceFixture {
protected:
    TextureCache* cache() const { return TextureCache::getInstance(); }
};

TEST_F(TextureCacheTest, SizeComesFromPngAndJpegHeaders) {
    struct Case {
        const char* name;
        std::string bytes;
        Size size;
    };
    // 1136 is 0x0470, so both width bytes of the JPEG header matter, and 0xC2 selects the
    // progressive frame marker. The file without an extension shows that the format is found from
    // the content.
    const Case cases[] = {
        {"a.png", pf::test::pngBytes(3, 2), Size(3, 2)},
        {"b.jpg", pf::test::jpegBytes(40, 30), Size(40, 30)},
        {"c.jpg", pf::test::jpegBytes(1136, 9, 0xC2), Size(1136, 9)},
        {"no-extension", pf::test::pngBytes(7, 5), Size(7, 5)},
    };
    for (const Case& c : cases) {
        write(c.name, c.bytes);
        Texture2D* texture = cache()->addImage(c.name);
        ASSERT_NE(texture, nullptr) << c.name;
        EXPECT_EQ(texture->getContentSize(), c.size) << c.name;
        EXPECT_EQ(texture->getPixelsWide(), static_cast<int>(c.size.width));
        EXPECT_EQ(texture->getPath(), pathOf(c.name));
    }
}

TEST_F(TextureCacheTest, AnythingElseLogsAndGivesNull) {
    const std::string png = pf::test::pngBytes(4, 4);
    std::string zeroWide = png;
    // Bytes 16 to 19 are the width: 8 bytes of signature, 4 of chunk length and 4 of chunk type
    // come before it.
    zeroWide[16] = zeroWide[17] = zeroWide[18] = zeroWide[19] = '\0';
    struct Case {
        const char* name;
        std::string bytes;
    };
    // short.png is cut after the width, so the height at bytes 20 to 23 is missing. noframe.jpg
    // goes straight from the start marker to a scan header, so no segment gives a size.
    const Case cases[] = {
        {"text.png", "hello, not an image"},
        {"gif.png", "GIF89a\x01\x00\x01\x00"},
        {"short.png", png.substr(0, 20)},
        {"zero.png", zeroWide},
        {"noframe.jpg", std::string("\xFF\xD8", 2) + pf::test::jpegSegment(0xDA, "\x01\x01") + "\xFF\xD9"},
        {"empty.jpg", ""},
    };
    for (const Case& c : cases) {
        write(c.name, c.bytes);
        // Leaves the log empty, so the expected message has to come from this load.
        pf::LogRecorder::clear();
        EXPECT_EQ(cache()->addImage(c.name), nullptr) << c.name;
        EXPECT_TRUE(pf::LogRecorder::contains(std::string("texture: cannot load ") + c.name)) << c.name;
    }
    EXPECT_EQ(cache()->addImage("missing.png"), nullptr);
    EXPECT_TRUE(pf::LogRecorder::contains("texture: cannot load missing.png"));
    // A failed load leaves no entry behind, not even an empty one.
    EXPECT_EQ(cache()->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, KeyedByFullPath) {
    write("ui/a.png", pf::test::pngBytes(8, 6));
    Texture2D* texture = cache()->addImage("ui/a.png");
    ASSERT_NE(texture, nullptr);
    // Relative and absolute names lead to one full-path key, so these calls return the first
    // texture and the count stays at 1.
    EXPECT_EQ(cache()->addImage("ui/a.png"), texture);
    EXPECT_EQ(cache()->addImage(pathOf("ui/a.png")), texture);
    EXPECT_EQ(cache()->getTextureForKey(pathOf("ui/a.png")), texture);
    EXPECT_EQ(cache()->getTextureForKey("ui/a.png"), texture);
    EXPECT_EQ(cache()->getTextureForKey("ui/other.png"), nullptr);
    EXPECT_EQ(cache()->getTextureCount(), 1u);

    texture->retain();  // a user keeps it alive after removal
    cache()->removeTextureForKey("ui/a.png");
    EXPECT_EQ(cache()->getTextureForKey("ui/a.png"), nullptr);
    pf::AutoreleasePool::getInstance().drain();
    // After the removal and the drain, the reference taken by the test is the last one, and the
    // texture is still usable through it.
    EXPECT_EQ(texture->getReferenceCount(), 1u);
    EXPECT_EQ(texture->getContentSize(), Size(8, 6));
    texture->release();
}

TEST_F(TextureCacheTest, RemoveTextureAndRemoveAll) {
    write("a.png", pf::test::pngBytes(1, 1));
    write("b.png", pf::test::pngBytes(2, 2));
    Texture2D* a = cache()->addImage("a.png");
    cache()->addImage("b.png");
    // Removal by pointer takes out just that entry; "b.png" stays until everything is cleared.
    cache()->removeTexture(a);
    EXPECT_EQ(cache()->getTextureForKey("a.png"), nullptr);
    EXPECT_NE(cache()->getTextureForKey("b.png"), nullptr);
    cache()->removeAllTextures();
    EXPECT_EQ(cache()->getTextureCount(), 0u);
}

// Serves "packed.png" from memory, as a resource pack would.
class PackedFiles : public pf::FileUtils {
public:
    std::string packedPng = pf::test::pngBytes(12, 34);

protected:
    bool readFromPacks(const std::string& name, std::vector<std::uint8_t>* out) const override {
        if (name != "packed.png") return false;
        out->assign(packedPng.begin(), packedPng.end());
        return true;
    }
    bool packHasFile(const std::string& candidate) const override { return candidate == "packed.png"; }
};

TEST_F(TextureCacheTest, LoadsFromPacks) {
    // Saved first because the search paths belong to the instance, and the replacement has to be
    // given them again.
    const auto paths = pf::FileUtils::getInstance()->getSearchPaths();
    pf::FileUtils::setInstance(std::make_unique<PackedFiles>());
    pf::FileUtils::getInstance()->setSearchPaths(paths);
    Texture2D* texture = cache()->addImage("packed.png");
    // The normal instance is put back before the checks, since a failing ASSERT returns at once
    // and would leave the pack version installed for TearDown and later tests.
    pf::FileUtils::setInstance(std::make_unique<pf::FileUtils>());
    pf::FileUtils::getInstance()->setSearchPaths(paths);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), Size(12, 34));
    // A file from a pack has no directory, so its path is the bare name.
    EXPECT_EQ(texture->getPath(), "packed.png");
}

TEST_F(TextureCacheTest, AsyncCallsBackNextStepInRequestOrder) {
    write("a.png", pf::test::pngBytes(5, 5));
    write("b.jpg", pf::test::jpegBytes(6, 7));
    std::vector<std::string> calls;
    // Makes a callback that records tag, step and width, such as "a@1:5", or "null" in place of
    // the width when the load failed. The tag is copied because the callback runs after this call
    // has returned.
    auto record = [&](const std::string& tag) {
        return [&calls, tag](Texture2D* t) {
            calls.push_back(tag + "@" + std::to_string(frame()) + ":" +
                            (t ? std::to_string(t->getPixelsWide()) : std::string("null")));
        };
    };
    cache()->addImageAsync("a.png", record("a"));
    cache()->addImageAsync("missing.png", record("m"));
    cache()->addImageAsync("b.jpg", record("b"));
    // A repeated request gets its own callback, but it shares the cached texture, so two textures
    // remain for four requests.
    cache()->addImageAsync("a.png", record("a2"));
    EXPECT_TRUE(calls.empty());
    step();
    // The failed load keeps its place in the order and reports null instead of being dropped.
    EXPECT_EQ(calls, (std::vector<std::string>{"a@1:5", "m@1:null", "b@1:6", "a2@1:5"}));
    EXPECT_TRUE(pf::LogRecorder::contains("texture: cannot load missing.png"));
    EXPECT_EQ(cache()->getTextureCount(), 2u);
    EXPECT_EQ(cache()->getTextureForKey("a.png")->getContentSize(), Size(5, 5));
}

TEST_F(TextureCacheTest, AsyncRequestDuringStepArrivesInTheNext) {
    write("a.png", pf::test::pngBytes(5, 5));
    cache()->addImage("a.png");  // cached already: still delivered a step later
    std::vector<std::uint64_t> frames;
    Texture2D* delivered = nullptr;
    director()->getScheduler()->scheduleOnce(
        [&](float) {
            cache()->addImageAsync("a.png", [&](Texture2D* t) {
                delivered = t;
                frames.push_back(frame());
            });
        },
        this, 0, "request");
    // Step 1 makes the request and step 2 delivers it; the third step shows that the callback is
    // not repeated.
    step(3);
    EXPECT_EQ(frames, std::vector<std::uint64_t>{2});
    EXPECT_EQ(delivered, cache()->getTextureForKey("a.png"));
}

}  // namespace
