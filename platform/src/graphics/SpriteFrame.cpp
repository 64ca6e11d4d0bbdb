/*
 * Describes a part of a texture, with its offset, rotation and original size, and holds a
 * reference on that texture for the frame's whole life.
 */
#include "pf/graphics/SpriteFrame.h"

#include <new>

#include "pf/base/Log.h"
#include "pf/graphics/Texture2D.h"
#include "pf/graphics/TextureCache.h"

namespace pf {

SpriteFrame::SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize)
    : texture_(texture), rect_(rect), rotated_(rotated), offset_(offset), originalSize_(originalSize) {
    texture_->retain();
}

SpriteFrame::~SpriteFrame() { texture_->release(); }

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    // The constructor calls retain on the texture without a test, so null has to be stopped here.
    if (!texture) {
        log("sprite frame: no texture");
        return nullptr;
    }
    SpriteFrame* frame = new (std::nothrow) SpriteFrame(texture, rect, rotated, offset, originalSize);
    if (frame) frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    // addImage has already logged a failed load, so null is returned here without the second
    // message createWithTexture would write.
    return texture ? createWithTexture(texture, rect) : nullptr;
}

}  // namespace pf
