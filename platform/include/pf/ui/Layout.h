#pragma once
// A panel: a widget container with an optional background colour and image, and
// optional clipping. Anchor (0, 0); cascading opacity and colour; not touch-enabled
// (when touch-enabled it gives the click of a tap like any widget). Only absolute
// placement exists. Main thread only.
//
// Layout passes: doLayout() is the kind's pass (for a plain panel, the layout-component
// pass over its subtree, Helper::doLayout). requestDoLayout() marks it pending: it runs
// once in the visit phase (phase 5) of the next step that finds the panel in the running
// scene, in draw order; forceDoLayout() runs it now and clears the pending mark.

#include <string>

#include "pf/graphics/Scale9Sprite.h"
#include "pf/ui/Widget.h"

namespace pf::ui {

class Layout : public Widget {
public:
    enum class Type { ABSOLUTE };
    enum class BackGroundColorType { NONE, SOLID, GRADIENT };

    static Layout* create();
    ~Layout() override;
    bool init() override;
    // "Layout".
    std::string getDescription() const override;

    void setLayoutType(Type type) { type_ = type; }
    Type getLayoutType() const { return type_; }

    // Recorded background colour.
    void setBackGroundColorType(BackGroundColorType type) { colorType_ = type; }
    BackGroundColorType getBackGroundColorType() const { return colorType_; }
    void setBackGroundColor(const Color3B& color) { bgColor_ = color; }
    const Color3B& getBackGroundColor() const { return bgColor_; }
    void setBackGroundColorOpacity(unsigned char opacity) { bgOpacity_ = opacity; }
    unsigned char getBackGroundColorOpacity() const { return bgOpacity_; }
    // The background image: a sprite child behind everything, sized to the panel. A
    // failed load is logged and still recorded; an empty name removes the image.
    void setBackGroundImage(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const ResourceData& getBackGroundImageFile() const { return bgImageFile_; }
    void setBackGroundImageScale9Enabled(bool enabled);
    bool isBackGroundImageScale9Enabled() const { return bgScale9_; }
    void setBackGroundImageCapInsets(const Rect& insets);
    // The background sprite, or null without an image.
    Scale9Sprite* getBackGroundImageRenderer() const { return bgImage_; }

    // With clipping on, touches outside the panel's rectangle miss every descendant.
    virtual void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const { return clipping_; }

    // Defers the pass to the visit phase (see the top of this header).
    void requestDoLayout();
    // Runs the pass now and clears any pending request.
    void forceDoLayout();
    bool isLayoutPending() const { return pending_; }
    // The kind's pass.
    virtual void doLayout();

protected:
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void onSizeChanged() override;

private:
    // Runs the pending passes of the running scene, in draw order (the visit task).
    static void runPendingLayouts();

    Type type_ = Type::ABSOLUTE;
    BackGroundColorType colorType_ = BackGroundColorType::NONE;
    Color3B bgColor_;
    unsigned char bgOpacity_ = 255;
    Scale9Sprite* bgImage_ = nullptr;
    ResourceData bgImageFile_;
    bool bgScale9_ = false;
    Rect bgCapInsets_;
    bool clipping_ = false;
    bool pending_ = false;
};

}  // namespace pf::ui
