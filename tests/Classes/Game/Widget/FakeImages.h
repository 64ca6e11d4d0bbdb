#pragma once
// Image files for widget tests: only the PNG header the platform reads sizes from.

#include <cstdint>
#include <string>
#include <vector>

#include "pf/graphics/SpriteFrame.h"
#include "pf/graphics/SpriteFrameCache.h"
#include "pf/graphics/Texture2D.h"

namespace game_test {

// A PNG signature and IHDR chunk for a `width` × `height` image.
inline std::vector<std::uint8_t> pngHeader(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> data = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                      0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (std::uint32_t value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            data.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    for (std::uint8_t rest : {8, 6, 0, 0, 0, 0, 0, 0, 0}) data.push_back(rest);
    return data;
}

inline std::string pngText(std::uint32_t width, std::uint32_t height) {
    const std::vector<std::uint8_t> data = pngHeader(width, height);
    return std::string(data.begin(), data.end());
}

// Adds a sprite frame `name` of `width` × `height` to the frame cache.
inline void addSpriteFrame(const std::string& name, std::uint32_t width, std::uint32_t height) {
    pf::Texture2D* texture = pf::Texture2D::createWithImageData("sheet/" + name, pngHeader(width, height));
    const pf::Rect rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    pf::SpriteFrameCache::getInstance()->addSpriteFrame(pf::SpriteFrame::createWithTexture(texture, rect),
                                                        name);
}

}  // namespace game_test
