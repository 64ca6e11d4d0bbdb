#pragma once
// A text node. Headless: glyphs are not rendered; the size follows a fixed metric.
// Each code point below U+0080 advances 0.5 × font size, any other 1.0 × font size;
// width = the longest line ("\n" separates lines), height = lines × font size (empty
// text: 0 × 0). A dimension set above 0 replaces the metric on its axis. Anchor
// (0.5, 0.5). Colours and effects are recorded. Main thread only.

#include <string>

#include "pf/graphics/TextAlignment.h"
#include "pf/scene/Node.h"

namespace pf {

class Label : public Node {
public:
    // `fontFile` must resolve through FileUtils, else logs "label: cannot find font %s"
    // and returns null.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlign = TextHAlignment::LEFT,
                                TextVAlignment vAlign = TextVAlignment::TOP);
    // A system font by name (never fails).
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlign = TextHAlignment::LEFT,
                                       TextVAlignment vAlign = TextVAlignment::TOP);
    // Empty text in the system font at size 12.
    static Label* create();

    Label();
    // "<Label | Tag = %d>".
    std::string getDescription() const override;

    // Replaces the text; the content size follows at once.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Number of lines of the current text (0 when empty).
    int getStringNumLines() const;

    const std::string& getFontName() const { return fontName_; }
    bool isSystemFont() const { return systemFont_; }
    float getFontSize() const { return fontSize_; }
    // Changes the size used by the metric; the content size follows at once.
    void setSystemFontSize(float size);
    void setTTFFontSize(float size) { setSystemFontSize(size); }
    void setSystemFontName(const std::string& name);

    // The area; 0 on an axis means "from the metric". The content size follows at once.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    void setHeight(float height) { setDimensions(dimensions_.width, height); }
    void setAlignment(TextHAlignment hAlign) { hAlign_ = hAlign; }
    void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign) { hAlign_ = hAlign, vAlign_ = vAlign; }
    void setHorizontalAlignment(TextHAlignment hAlign) { hAlign_ = hAlign; }
    void setVerticalAlignment(TextVAlignment vAlign) { vAlign_ = vAlign; }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }

    // Recorded effects.
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    void enableShadow(const Color4B& color = Color4B{0, 0, 0, 255}, const Size& offset = Size(2, -2),
                      int blurRadius = 0);
    bool isShadowEnabled() const { return shadowEnabled_; }
    const Color4B& getShadowColor() const { return shadowColor_; }
    const Size& getShadowOffset() const { return shadowOffset_; }
    int getShadowBlurRadius() const { return shadowBlur_; }
    void enableOutline(const Color4B& color, int width = -1);
    bool isOutlineEnabled() const { return outlineEnabled_; }
    const Color4B& getOutlineColor() const { return outlineColor_; }
    int getOutlineSize() const { return outlineWidth_; }
    // Turns shadow and outline off.
    void disableEffect();

    // The metric size of `text` at `fontSize`, without dimensions.
    static Size measure(const std::string& text, float fontSize);

private:
    bool initWith(const std::string& text, const std::string& font, bool systemFont, float fontSize,
                  const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign);
    void updateContentSize();

    std::string text_;
    std::string fontName_;
    bool systemFont_ = true;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    Color4B textColor_;
    bool shadowEnabled_ = false;
    Color4B shadowColor_{0, 0, 0, 255};
    Size shadowOffset_;
    int shadowBlur_ = 0;
    bool outlineEnabled_ = false;
    Color4B outlineColor_{0, 0, 0, 255};
    int outlineWidth_ = 0;
};

}  // namespace pf
