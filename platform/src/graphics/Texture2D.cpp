/*
 * Finds an image's width and height from the header bytes of PNG or JPEG data and makes a texture
 * object from its path, file name and size. No pixels are decoded here; data of another format, or
 * with a zero dimension, yields no texture.
 */
#include "pf/graphics/Texture2D.h"

#include <cstring>
#include <new>

namespace pf {
namespace {

std::uint32_t bigEndian32(const std::uint8_t* p) {
    // The casts come before the shifts because a byte promotes to int, which a shift by 24 could
    // overflow. 00 00 01 00 gives 256.
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

unsigned bigEndian16(const std::uint8_t* p) { return (unsigned(p[0]) << 8) | p[1]; }

// Signature, then the IHDR chunk: length, "IHDR", width, height.
bool pngSize(const std::vector<std::uint8_t>& d, Size* size) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes cover the signature (8), chunk length (4), type (4), width (4) and height (4), so
    // the reads below stay inside the data.
    if (d.size() < 24 || std::memcmp(d.data(), kSignature, 8) != 0) return false;
    if (std::memcmp(d.data() + 12, "IHDR", 4) != 0) return false;
    const std::uint32_t w = bigEndian32(d.data() + 16), h = bigEndian32(d.data() + 20);
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return false;
    *size = Size(float(w), float(h));
    return true;
}

// A start-of-frame marker: C0-CF except DHT (C4), JPG (C8) and DAC (CC).
bool isStartOfFrame(std::uint8_t m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }

// Walks the marker segments from SOI to the first SOFn (height, then width).
bool jpegSize(const std::vector<std::uint8_t>& d, Size* size) {
    if (d.size() < 4 || d[0] != 0xFF || d[1] != 0xD8) return false;
    std::size_t i = 2;
    while (i + 1 < d.size()) {
        if (d[i] != 0xFF) return false;
        const std::uint8_t marker = d[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        i += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;      // no length
        if (marker == 0xD9 || marker == 0xDA || i + 2 > d.size()) return false;  // no frame before scan
        // The length includes its own two bytes, so adding it to i lands on the next marker, and a
        // value below 2 cannot be valid.
        const unsigned length = bigEndian16(d.data() + i);
        if (length < 2 || i + length > d.size()) return false;
        if (isStartOfFrame(marker)) {
            // Length (2), precision (1), height (2) and width (2) make 7 bytes, which puts the
            // height at offset 3 and the width at 5.
            if (length < 7) return false;
            const unsigned h = bigEndian16(d.data() + i + 3), w = bigEndian16(d.data() + i + 5);
            if (w == 0 || h == 0) return false;
            *size = Size(float(w), float(h));
            return true;
        }
        i += length;
    }
    return false;
}

}  // namespace

bool Texture2D::readImageSize(const std::vector<std::uint8_t>& data, Size* size) {
    return pngSize(data, size) || jpegSize(data, size);
}

Texture2D* Texture2D::createWithImageData(const std::string& path, const std::vector<std::uint8_t>& data,
                                          const std::string& fileName) {
    Size size;
    if (!readImageSize(data, &size)) return nullptr;
    Texture2D* texture = new (std::nothrow) Texture2D(path, fileName.empty() ? path : fileName, size);
    if (texture) texture->autorelease();
    return texture;
}

}  // namespace pf
