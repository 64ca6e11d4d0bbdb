#pragma once
// A node showing a rectangle of a texture. Headless: the size comes from the image
// file's header and the texture rect; nothing is drawn. Anchor (0.5, 0.5); content
// size = the texture rect's size (a frame's original size). Retains its texture,
// frame and shader program. Main thread only.

#include <string>

#include "pf/graphics/BlendFunc.h"
#include "pf/scene/Node.h"

namespace pf {

class ShaderProgram;
class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    // An empty sprite (no texture, size 0).
    static Sprite* create();
    // The whole image `file` through the texture cache; null when it cannot load
    // (the cache logs "texture: cannot load %s").
    static Sprite* create(const std::string& file);
    // A part of the image `file`.
    static Sprite* create(const std::string& file, const Rect& rect);
    // Null (logged) for a null frame.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // The frame from SpriteFrameCache; null (logged "sprite: no frame named %s") if absent.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    // The whole texture, or `rect` of it; null for a null texture.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);

    Sprite();
    ~Sprite() override;
    // An empty sprite.
    bool init() override { return initWithTexture(nullptr); }
    // Second-phase set-ups for create() and subclasses. initWithTexture(nullptr) gives
    // an empty sprite and succeeds; the others fail on what cannot load.
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);

    // "<Sprite | Tag = %d>".
    std::string getDescription() const override;

    // Shows `frame` (its texture, rect and rotation; content size = its original size).
    // Null is ignored.
    virtual void setSpriteFrame(SpriteFrame* frame);
    // The frame from SpriteFrameCache; a missing name is logged and ignored.
    void setSpriteFrame(const std::string& name);
    // The frame last set, or (after a texture or rect change) a new frame of the
    // current texture and rect, autoreleased; null without a texture.
    SpriteFrame* getSpriteFrame() const;
    // The cache name of the frame last set while the sprite still shows it, else "".
    const std::string& getSpriteFrameName() const;
    // Shows the whole of `texture` (null empties the sprite).
    virtual void setTexture(Texture2D* texture);
    // The image `file` through the texture cache; a failure is logged and ignored.
    void setTexture(const std::string& file);
    Texture2D* getTexture() const { return texture_; }
    // Shows `rect` of the current texture; the content size becomes its size.
    virtual void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }

    // Recorded only.
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    // Retains `program` (null clears it); nothing is compiled or drawn.
    void setShaderProgram(ShaderProgram* program);
    ShaderProgram* getShaderProgram() const { return program_; }

protected:
    // new T, `init(object)`, autorelease; null (and nothing leaked) when init fails.
    template <class T, class Init>
    static T* createWith(Init init) {
        T* object = new (std::nothrow) T;
        if (object && init(object)) {
            object->autorelease();
            return object;
        }
        delete object;
        return nullptr;
    }

private:
    // Holds `texture` (retained) without changing the rect.
    void holdTexture(Texture2D* texture);
    void holdFrame(SpriteFrame* frame);

    Texture2D* texture_ = nullptr;
    SpriteFrame* frame_ = nullptr;  // the frame last set, while the sprite still shows it
    ShaderProgram* program_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    bool flippedX_ = false, flippedY_ = false;
    BlendFunc blend_;
};

}  // namespace pf
