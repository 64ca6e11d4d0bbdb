#pragma once
// A rectangle of a texture, as sprites show it: its rect in the texture, whether it
// is stored rotated, its offset and the untrimmed (original) size. Retains its
// texture. Main thread only.

#include <string>

#include "pf/base/Geometry.h"
#include "pf/base/Ref.h"

namespace pf {

class Texture2D;

class SpriteFrame : public Ref {
public:
    // A frame of `texture` (must not be null); original size = rect size. Autoreleased.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);
    // Loads `filename` through the texture cache; null (logged) when it cannot load.
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    void setRect(const Rect& rect) { rect_ = rect; }
    bool isRotated() const { return rotated_; }
    void setRotated(bool rotated) { rotated_ = rotated; }
    const Vec2& getOffset() const { return offset_; }
    void setOffset(const Vec2& offset) { offset_ = offset; }
    // The untrimmed size; a sprite showing this frame takes it as its content size.
    const Size& getOriginalSize() const { return originalSize_; }
    void setOriginalSize(const Size& size) { originalSize_ = size; }
    // The name the sprite-frame cache last filed it under ("" until then).
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

private:
    SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                const Size& originalSize);

    Texture2D* texture_;
    Rect rect_;
    bool rotated_;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
};

}  // namespace pf
