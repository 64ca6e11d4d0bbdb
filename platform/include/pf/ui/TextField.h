#pragma once
// A text-input template from layouts: it only keeps its settings (screens replace it
// with an edit box). Nothing can be typed into it. Anchor (0.5, 0.5); cascading opacity
// and colour. Main thread only.

#include <string>

#include "pf/ui/Widget.h"

namespace pf::ui {

class TextField : public Widget {
public:
    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
    bool init() override;
    // "TextField".
    std::string getDescription() const override;

    void setString(const std::string& text) { text_ = text; }
    const std::string& getString() const { return text_; }
    void setPlaceHolder(const std::string& text) { placeholder_ = text; }
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setFontName(const std::string& name) { fontName_ = name; }
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size) { fontSize_ = size; }
    float getFontSize() const { return fontSize_; }
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    void setMaxLengthEnabled(bool enabled) { maxLengthEnabled_ = enabled; }
    bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
    void setMaxLength(int length) { maxLength_ = length; }
    int getMaxLength() const { return maxLength_; }
    void setPasswordEnabled(bool enabled) { password_ = enabled; }
    bool isPasswordEnabled() const { return password_; }

protected:
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    std::string text_, placeholder_, fontName_;
    float fontSize_ = 20;
    Color4B textColor_;
    bool maxLengthEnabled_ = false;
    int maxLength_ = 10;
    bool password_ = false;
};

}  // namespace pf::ui
