#pragma once
// A text widget shown by a Label (the virtual renderer, a child owned by the widget).
// Anchor (0.5, 0.5); cascading opacity and colour; the size follows the text's metric
// unless content adaptation is off, when the label's area is the widget's size.
// Every setter takes effect at once. Main thread only.

#include <string>

#include "pf/graphics/Label.h"
#include "pf/ui/Widget.h"

namespace pf::ui {

class Text : public Widget {
public:
    // Empty text in the system font at size 10; or the given text, font and size.
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;
    bool init(const std::string& text, const std::string& fontName, float fontSize);
    // "Text".
    std::string getDescription() const override;

    void setString(const std::string& text);
    const std::string& getString() const;
    // A name ending in ".ttf" is a TTF file (kept when it cannot be found), anything else
    // a system font.
    void setFontName(const std::string& name);
    const std::string& getFontName() const;
    void setFontSize(float size);
    float getFontSize() const;
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const;
    void enableShadow(const Color4B& color = Color4B{0, 0, 0, 255}, const Size& offset = Size(2, -2),
                      int blurRadius = 0);
    void enableOutline(const Color4B& color, int width = 1);
    void disableEffect();
    // The label's area (0 on an axis: from the metric); it also becomes the size.
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const;
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const;

    Node* getVirtualRenderer() override { return label_; }
    Label* getLabel() const { return label_; }
    Size getVirtualRendererSize() const override;

protected:
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void onSizeChanged() override;

private:
    void labelChanged();

    Label* label_ = nullptr;
};

}  // namespace pf::ui
