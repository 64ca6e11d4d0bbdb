#pragma once
// A sprite drawn in nine slices around cap insets. Headless: the insets and the
// preferred size are recorded; the content size is the preferred size once set
// (otherwise the texture rect's size). Main thread only.

#include <string>

#include "pf/graphics/Sprite.h"

namespace pf::ui {

class Scale9Sprite : public Sprite {
public:
    // An empty scale-9 sprite.
    static Scale9Sprite* create();
    // Like the Sprite forms (a zero `rect` takes the whole image); null when the image or
    // frame cannot be had.
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect());

    // Insets in points of the texture rect; Rect() means "slice in thirds".
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }
    void setScale9Enabled(bool enabled) { scale9Enabled_ = enabled; }
    bool isScale9Enabled() const { return scale9Enabled_; }
    // The stretched size; it becomes the content size at once.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    // The texture rect's size, before stretching.
    Size getOriginalSize() const { return getTextureRect().size; }

private:
    Rect capInsets_;
    bool scale9Enabled_ = true;
};

}  // namespace pf::ui
