#pragma once
// A push button: three state sprites (normal, pressed, disabled) and a title label.
// Touch-enabled; anchor (0.5, 0.5); cascading opacity and colour. The size follows the
// normal texture unless scale-9 is on or content adaptation is off. The sprites and the
// label are children of the button, created with it and owned by it. Main thread only.

#include <string>

#include "pf/graphics/Label.h"
#include "pf/graphics/Scale9Sprite.h"
#include "pf/ui/Widget.h"

namespace pf::ui {

class Button : public Widget {
public:
    // Without textures; or with the given ones (empty names load nothing).
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
              TextureResType type);
    // "Button".
    std::string getDescription() const override;

    // Loads each non-empty name, at once. A failed load is logged, leaves that sprite
    // as it was, and is still recorded as the state's file.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& file, TextureResType type = TextureResType::LOCAL);
    // The file and type last requested per state ({"", LOCAL} before any request).
    const ResourceData& getNormalFile() const { return normal_.file; }
    const ResourceData& getPressedFile() const { return pressed_.file; }
    const ResourceData& getDisabledFile() const { return disabled_.file; }
    // The state sprites. Only the current state's is visible: its own when its texture
    // loaded, else the normal one.
    Scale9Sprite* getRendererNormal() const { return normal_.sprite; }
    Scale9Sprite* getRendererClicked() const { return pressed_.sprite; }
    Scale9Sprite* getRendererDisabled() const { return disabled_.sprite; }
    Node* getVirtualRenderer() override;
    Size getVirtualRendererSize() const override;

    // The title: an always-present label centred on the button.
    void setTitleText(const std::string& text);
    const std::string& getTitleText() const;
    // A name ending in ".ttf" is a TTF file (kept when it cannot be found), anything else
    // a system font.
    void setTitleFontName(const std::string& name);
    const std::string& getTitleFontName() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    Label* getTitleRenderer() const { return title_; }

    // Scale-9 on turns content adaptation off (keeping the current size).
    virtual void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return capInsets_; }
    // Recorded only (nothing animates a press).
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }
    void setPressedActionEnabled(bool enabled) { pressedAction_ = enabled; }
    bool isPressedActionEnabled() const { return pressedAction_; }

protected:
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void onSizeChanged() override;
    void onPressStateChangedToNormal() override { showStateRenderer(); }
    void onPressStateChangedToPressed() override { showStateRenderer(); }
    void onPressStateChangedToDisabled() override { showStateRenderer(); }

private:
    // One state's sprite and what was asked of it.
    struct StateRenderer {
        Scale9Sprite* sprite = nullptr;
        ResourceData file;
        bool loaded = false;
        Size natural;  // the loaded texture's size
    };

    void loadState(StateRenderer* state, const std::string& file, TextureResType type);
    void showStateRenderer();
    void fitRenderer(const StateRenderer& state) const;

    StateRenderer normal_, pressed_, disabled_;
    Label* title_ = nullptr;
    bool scale9_ = false;
    Rect capInsets_;
    float zoomScale_ = 0.1f;
    bool pressedAction_ = false;
};

}  // namespace pf::ui
