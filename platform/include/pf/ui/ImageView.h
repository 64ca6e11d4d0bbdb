#pragma once
// An image widget shown by a scale-9 sprite (a child owned by the widget). Anchor
// (0.5, 0.5); cascading opacity and colour. The size follows the texture unless
// content adaptation is off or scale-9 is on. Loads take effect at once. The hooks are
// virtual so subclasses (remote images) can change how a picture is shown. Main thread
// only.

#include <string>

#include "pf/graphics/Scale9Sprite.h"
#include "pf/ui/Widget.h"

namespace pf::ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    // Null never: a texture that cannot load is logged and the view stays empty.
    static ImageView* create(const std::string& file, TextureResType type = TextureResType::LOCAL);
    bool init() override;
    virtual bool init(const std::string& file, TextureResType type);
    // "ImageView".
    std::string getDescription() const override;

    // Shows `file` (a file, or a frame name for PLIST); a failed load is logged, leaves
    // the picture as it was and is still recorded as the render file.
    virtual void loadTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    // The file and type last requested.
    const ResourceData& getRenderFile() const { return renderFile_; }
    // Shows part of the texture; the size follows when adaptation is ignored.
    void setTextureRect(const Rect& rect);
    // Scale-9 on turns content adaptation off (keeping the current size).
    virtual void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return capInsets_; }

    Node* getVirtualRenderer() override { return renderer_; }
    Scale9Sprite* getImageRenderer() const { return renderer_; }
    Size getVirtualRendererSize() const override;

protected:
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void onSizeChanged() override;

private:
    Scale9Sprite* renderer_ = nullptr;
    ResourceData renderFile_;
    Size textureSize_;
    bool scale9_ = false;
    Rect capInsets_;
};

}  // namespace pf::ui
