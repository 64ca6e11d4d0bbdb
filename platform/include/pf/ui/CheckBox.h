#pragma once
// A check box: background, selected background, cross, and the two disabled looks, each
// a sprite child owned by the box. Touch-enabled; anchor (0.5, 0.5); cascading opacity
// and colour; the size follows the background. setSelected sends no event; a user tap
// toggles the box and then sends SELECTED or UNSELECTED (after ENDED and the click).
// Main thread only.

#include <functional>
#include <string>

#include "pf/graphics/Sprite.h"
#include "pf/ui/Widget.h"

namespace pf::ui {

class CheckBox : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using EventCallback = std::function<void(Ref*, EventType)>;

    static CheckBox* create();
    static CheckBox* create(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type = TextureResType::LOCAL);
    bool init() override;
    // "CheckBox".
    std::string getDescription() const override;

    // Loads each non-empty name at once; failures are logged and still recorded.
    void loadTextures(const std::string& background, const std::string& backgroundSelected,
                      const std::string& cross, const std::string& backgroundDisabled,
                      const std::string& crossDisabled, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGround(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGroundSelected(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCross(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGroundDisabled(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCrossDisabled(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const ResourceData& getBackGroundFile() const { return files_[0]; }
    const ResourceData& getBackGroundSelectedFile() const { return files_[1]; }
    const ResourceData& getFrontCrossFile() const { return files_[2]; }
    const ResourceData& getBackGroundDisabledFile() const { return files_[3]; }
    const ResourceData& getFrontCrossDisabledFile() const { return files_[4]; }
    // The sprites; callers may hide them.
    Sprite* getRendererBackground() const { return renderers_[0]; }
    Sprite* getRendererBackgroundSelected() const { return renderers_[1]; }
    Sprite* getRendererFrontCross() const { return renderers_[2]; }
    Sprite* getRendererBackgroundDisabled() const { return renderers_[3]; }
    Sprite* getRendererFrontCrossDisabled() const { return renderers_[4]; }

    // At once, without an event; the cross shows while selected.
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }
    // Recorded only.
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }

    Node* getVirtualRenderer() override { return renderers_[0]; }
    Size getVirtualRendererSize() const override;

protected:
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void onSizeChanged() override;
    void releaseUpEvent() override;
    void onPressStateChangedToNormal() override { updateLook(); }
    void onPressStateChangedToPressed() override { updateLook(); }
    void onPressStateChangedToDisabled() override { updateLook(); }

private:
    void loadAt(int index, const std::string& file, TextureResType type);
    void updateLook();

    Sprite* renderers_[5] = {};
    ResourceData files_[5];
    bool selected_ = false;
    float zoomScale_ = 0.1f;
    EventCallback eventCallback_;
};

}  // namespace pf::ui
