#pragma once
// A text-entry box. Headless: nothing is typed by a keyboard; typeText() stands in for
// the player typing and finishing an entry. Fonts, colours, input mode, flag and return
// type are recorded; no input is filtered. Anchor (0.5, 0.5). Main thread only.

#include <string>

#include "pf/graphics/Scale9Sprite.h"
#include "pf/ui/EditBoxDelegate.h"
#include "pf/ui/Widget.h"

namespace pf::ui {

class EditBox : public Widget {
public:
    enum class InputMode { ANY, EMAIL, NUMERIC, PHONE, URL, DECIMAL, SINGLE_LINE };
    enum class InputFlag {
        PASSWORD,
        SENSITIVE,
        INITIAL_CAPS_WORD,
        INITIAL_CAPS_SENTENCE,
        INITIAL_CAPS_ALL_CHARACTERS,
        LOWERCASE_ALL_CHARACTERS
    };
    enum class ReturnType { DEFAULT, DONE, SEND, SEARCH, GO, NEXT };

    // A box of `size`; `background` (may be null) becomes a child sized to the box.
    static EditBox* create(const Size& size, Scale9Sprite* background);
    bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background);
    // "EditBox".
    std::string getDescription() const override;

    // Replaces the text at once, without delegate calls.
    void setText(const std::string& text) { text_ = text; }
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& text) { placeholder_ = text; }
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setFont(const std::string& name, int size) { fontName_ = name, fontSize_ = size; }
    void setFontName(const std::string& name) { fontName_ = name; }
    void setFontSize(int size) { fontSize_ = size; }
    const std::string& getFontName() const { return fontName_; }
    int getFontSize() const { return fontSize_; }
    void setFontColor(const Color3B& color) { fontColor_ = Color4B{color.r, color.g, color.b, 255}; }
    void setFontColor(const Color4B& color) { fontColor_ = color; }
    const Color4B& getFontColor() const { return fontColor_; }
    void setPlaceholderFont(const std::string& name, int size) {
        placeholderFontName_ = name, placeholderFontSize_ = size;
    }
    const std::string& getPlaceholderFontName() const { return placeholderFontName_; }
    int getPlaceholderFontSize() const { return placeholderFontSize_; }
    void setPlaceholderFontColor(const Color3B& color) {
        placeholderColor_ = Color4B{color.r, color.g, color.b, 255};
    }
    void setPlaceholderFontColor(const Color4B& color) { placeholderColor_ = color; }
    const Color4B& getPlaceholderFontColor() const { return placeholderColor_; }
    // In code points; below 0 means no limit (the default).
    void setMaxLength(int length) { maxLength_ = length; }
    int getMaxLength() const { return maxLength_; }
    void setInputMode(InputMode mode) { inputMode_ = mode; }
    InputMode getInputMode() const { return inputMode_; }
    void setInputFlag(InputFlag flag) { inputFlag_ = flag; }
    InputFlag getInputFlag() const { return inputFlag_; }
    void setReturnType(ReturnType type) { returnType_ = type; }
    ReturnType getReturnType() const { return returnType_; }
    // Not owned.
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }
    Scale9Sprite* getBackgroundSprite() const { return background_; }

    // The player types `text` and finishes: it is cut to the max length in UTF-8 code
    // points and becomes the text, then the delegate gets began, changed (once, with the
    // new text), ended and return, before the call returns.
    void typeText(const std::string& text);

protected:
    void onSizeChanged() override;

private:
    Scale9Sprite* background_ = nullptr;
    std::string text_, placeholder_;
    std::string fontName_, placeholderFontName_;
    int fontSize_ = 20, placeholderFontSize_ = 20;
    Color4B fontColor_, placeholderColor_{127, 127, 127, 255};
    int maxLength_ = -1;
    InputMode inputMode_ = InputMode::SINGLE_LINE;
    InputFlag inputFlag_ = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
    ReturnType returnType_ = ReturnType::DEFAULT;
    EditBoxDelegate* delegate_ = nullptr;
};

}  // namespace pf::ui
