#pragma once
// Fixture for tests that load resources: a frame fixture plus a fresh temporary
// directory searched first, and empty texture and sprite-frame caches. Also builds
// real image files: PNGs with zlib-compressed pixels and baseline or progressive JPEG
// headers.

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "pf/files/FileUtils.h"
#include "pf/graphics/SpriteFrameCache.h"
#include "pf/graphics/TextureCache.h"
#include "support/TestEnvironment.h"

namespace pf::test {

inline void putBigEndian32(std::string* out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<char>((v >> shift) & 0xFF));
}

inline void putPngChunk(std::string* out, const char* type, const std::string& data) {
    putBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    *out += body;
    const auto* bytes = reinterpret_cast<const Bytef*>(body.data());
    putBigEndian32(out, static_cast<std::uint32_t>(crc32(0L, bytes, static_cast<uInt>(body.size()))));
}

// A valid 8-bit RGB PNG of width × height, every pixel the same colour.
inline std::string pngBytes(std::uint32_t width, std::uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    putBigEndian32(&header, width);
    putBigEndian32(&header, height);
    header += std::string("\x08\x02\x00\x00\x00", 5);
    putPngChunk(&png, "IHDR", header);
    std::string raw;
    for (std::uint32_t y = 0; y < height; ++y) raw += '\0' + std::string(3 * width, '\x40');
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION);
    packed.resize(size);
    putPngChunk(&png, "IDAT", packed);
    putPngChunk(&png, "IEND", "");
    return png;
}

inline std::string jpegSegment(unsigned char marker, const std::string& body) {
    const std::size_t length = body.size() + 2;
    return std::string{'\xFF', static_cast<char>(marker), static_cast<char>(length >> 8),
                       static_cast<char>(length & 0xFF)} +
           body;
}

// A JPEG header: SOI, APP0 (JFIF), a quantisation table, the frame marker `sof`
// (0xC0 baseline, 0xC2 progressive) with the size, a scan header and EOI.
inline std::string jpegBytes(unsigned width, unsigned height, unsigned char sof = 0xC0) {
    std::string jpeg("\xFF\xD8", 2);
    jpeg += jpegSegment(0xE0, std::string("JFIF\0\x01\x01\x00\x00\x01\x00\x01\x00\x00", 14));
    jpeg += jpegSegment(0xDB, std::string(1, '\0') + std::string(64, '\x10'));
    std::string frame{'\x08',
                      static_cast<char>(height >> 8),
                      static_cast<char>(height & 0xFF),
                      static_cast<char>(width >> 8),
                      static_cast<char>(width & 0xFF),
                      '\x01'};
    frame += std::string("\x01\x11\x00", 3);
    jpeg += jpegSegment(sof, frame);
    jpeg += jpegSegment(0xDA, std::string("\x01\x01\x00\x00\x3F\x00", 6));
    jpeg += std::string("\x12\x34\xFF\xD9", 4);
    return jpeg;
}

class ResourceFixture : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        savedPaths_ = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->addSearchPath(res_.path(), true);
        clearCaches();
    }
    void TearDown() override {
        clearCaches();
        FileUtils::getInstance()->setSearchPaths(savedPaths_);
        FrameFixture::TearDown();
    }

    // Writes `content` to the searched directory under `relative`.
    void write(const std::string& relative, const std::string& content) const {
        res_.write(relative, content);
    }
    // The absolute path of `relative` in the searched directory.
    std::string pathOf(const std::string& relative) const { return res_.path() + relative; }

    TempDir res_;

private:
    static void clearCaches() {
        TextureCache::getInstance()->removeAllTextures();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
    }

    std::vector<std::string> savedPaths_;
};

}  // namespace pf::test
