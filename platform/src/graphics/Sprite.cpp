/*
 * Keeps a sprite's texture, its rectangle within that texture, the frame it came from and its
 * shader program, with a reference held on each object. Texture and frame changes go through
 * holdTexture, setTextureRect and holdFrame. setTextureRect drops the held frame, so a frame is
 * stored after the rectangle is set. When no frame is held, getSpriteFrame builds one from the
 * texture and rectangle. File and frame names are looked up in the shared caches.
 */
#include "pf/graphics/Sprite.h"

#include <cstdio>

#include "pf/base/Log.h"
#include "pf/graphics/ShaderProgram.h"
#include "pf/graphics/SpriteFrame.h"
#include "pf/graphics/SpriteFrameCache.h"
#include "pf/graphics/Texture2D.h"
#include "pf/graphics/TextureCache.h"

namespace pf {
namespace {

Rect wholeRect(const Texture2D* texture) {
    return texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect();
}

}  // namespace

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithFile(file, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

// initWithTexture accepts null and still returns true, so this test is what makes the factory
// return null for a null texture.
Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return texture ? createWith<Sprite>([&](Sprite* s) { return s->initWithTexture(texture); }) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return texture ? createWith<Sprite>([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); })
                   : nullptr;
}

Sprite::Sprite() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

Sprite::~Sprite() {
    holdTexture(nullptr);
    holdFrame(nullptr);
    setShaderProgram(nullptr);
}

bool Sprite::initWithTexture(Texture2D* texture) { return initWithTexture(texture, wholeRect(texture)); }

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    holdTexture(texture);
    holdFrame(nullptr);
    // rect.size is passed unswapped even when rotated is true, so a 30x50 rect gives a 30x50
    // content size either way.
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture && initWithTexture(texture, rect);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("sprite: no frame");
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("sprite: no frame named %s", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

std::string Sprite::getDescription() const {
    char text[64];
    // The longest result is 16 characters, an 11-character int and the closing bracket, 28 plus
    // the terminator, so 64 bytes do not truncate it.
    std::snprintf(text, sizeof text, "<Sprite | Tag = %d>", getTag());
    return text;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame->retain();  // the frame may be the one held now
    holdTexture(frame->getTexture());
    // This call drops the held frame, so holdFrame(frame) has to follow it; the other way round
    // the sprite would forget the frame.
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    holdFrame(frame);
    frame->release();
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("sprite: no frame named %s", name.c_str());
        return;
    }
    setSpriteFrame(frame);
}

SpriteFrame* Sprite::getSpriteFrame() const {
    if (frame_) return frame_;
    if (!texture_) return nullptr;
    // Each such call makes a new frame that the sprite does not keep, so two calls return
    // different objects.
    return SpriteFrame::createWithTexture(texture_, rect_, rotated_, Vec2::ZERO, getContentSize());
}

const std::string& Sprite::getSpriteFrameName() const {
    static const std::string kNone;
    return frame_ ? frame_->getName() : kNone;
}

void Sprite::setTexture(Texture2D* texture) {
    holdTexture(texture);
    setTextureRect(wholeRect(texture));
}

// A failed load leaves the current texture and rectangle as they are, whereas passing a null
// Texture2D clears the texture and resets the rectangle.
void Sprite::setTexture(const std::string& file) {
    if (Texture2D* texture = TextureCache::getInstance()->addImage(file)) setTexture(texture);
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

// untrimmedSize becomes the content size, not rect.size: a 40x30 rect cut from a 64x64 image still
// makes the sprite measure 64x64.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    holdFrame(nullptr);
    rect_ = rect;
    rotated_ = rotated;
    setContentSize(untrimmedSize);
}

void Sprite::setShaderProgram(ShaderProgram* program) {
    if (program) program->retain();
    if (program_) program_->release();
    program_ = program;
}

// Retaining before releasing keeps the object alive when the same texture is passed again and this
// sprite has the last reference.
void Sprite::holdTexture(Texture2D* texture) {
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

void Sprite::holdFrame(SpriteFrame* frame) {
    if (frame) frame->retain();
    if (frame_) frame_->release();
    frame_ = frame;
}

}  // namespace pf
