#pragma once
// A progress bar: a texture shown from one side up to a percent. Anchor (0.5, 0.5);
// cascading opacity and colour; the size follows the texture. Main thread only.

#include <string>

#include "pf/graphics/Scale9Sprite.h"
#include "pf/ui/Widget.h"

namespace pf::ui {

class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& file, float percent = 0);
    static LoadingBar* create(const std::string& file, TextureResType type, float percent = 0);
    bool init() override;
    // "LoadingBar".
    std::string getDescription() const override;

    // A failed load is logged and still recorded.
    void loadTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const ResourceData& getRenderFile() const { return renderFile_; }
    // Clamped to 0..100, at once; the renderer shows that share of the texture's width.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    // LEFT: filled from the left edge.
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }

    Node* getVirtualRenderer() override { return renderer_; }
    Size getVirtualRendererSize() const override { return textureSize_; }

protected:
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void onSizeChanged() override;

private:
    void updateBar();

    Scale9Sprite* renderer_ = nullptr;
    ResourceData renderFile_;
    Size textureSize_;
    float percent_ = 100;
    Direction direction_ = Direction::LEFT;
    bool scale9_ = false;
    Rect capInsets_;
};

}  // namespace pf::ui
