/*
 * Holds a label's text, font and effect settings, and sets the node's content size from an
 * estimate rather than from real glyph widths. The factories pass through initWith; later changes
 * to text, size or dimensions call updateContentSize again, which combines measure with any fixed
 * dimensions.
 */
#include "pf/graphics/Label.h"

#include <algorithm>
#include <cstdio>

#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"

namespace pf {
namespace {

// Advance of one line: 0.5 × size per code point below U+0080, 1.0 × size otherwise.
// UTF-8 continuation bytes start no code point.
float lineAdvance(const std::string& text, std::size_t begin, std::size_t end, float fontSize) {
    // At size 20, "aé" gives 10 for the a and 20 for the first byte of é; its second byte adds
    // nothing, so the result is 30.
    float advance = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            advance += 0.5f * fontSize;
        } else if ((c & 0xC0) != 0x80) {
            advance += fontSize;
        }
    }
    return advance;
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    // The font is looked up before anything is created, so a missing file yields null. The system
    // font factory makes no such check.
    if (FileUtils::getInstance()->fullPathForFilename(fontFile).empty()) {
        log("label: cannot find font %s", fontFile.c_str());
        return nullptr;
    }
    Label* label = create();
    label->initWith(text, fontFile, false, fontSize, dimensions, hAlign, vAlign);
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    Label* label = create();
    label->initWith(text, fontName, true, fontSize, dimensions, hAlign, vAlign);
    return label;
}

Label* Label::create() { return createAutoreleased<Label>(); }

Label::Label() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

bool Label::initWith(const std::string& text, const std::string& font, bool systemFont, float fontSize,
                     const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    text_ = text;
    fontName_ = font;
    systemFont_ = systemFont;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    // Must follow the assignments, since it reads the text, font size and dimensions.
    updateContentSize();
    return true;
}

std::string Label::getDescription() const {
    char text[64];
    std::snprintf(text, sizeof text, "<Label | Tag = %d>", getTag());
    return text;
}

void Label::setString(const std::string& text) {
    text_ = text;
    updateContentSize();
}

int Label::getStringNumLines() const {
    // A trailing line break counts as starting another line: "a\n" has 2 lines. This agrees with
    // the count in measure.
    return text_.empty() ? 0 : 1 + static_cast<int>(std::count(text_.begin(), text_.end(), '\n'));
}

void Label::setSystemFontSize(float size) {
    fontSize_ = size;
    updateContentSize();
}

// The estimate does not depend on the font name, so the content size needs no update.
void Label::setSystemFontName(const std::string& name) {
    fontName_ = name;
    systemFont_ = true;
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(width, height);
    updateContentSize();
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    shadowEnabled_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    shadowBlur_ = blurRadius;
}

void Label::enableOutline(const Color4B& color, int width) {
    outlineEnabled_ = true;
    outlineColor_ = color;
    outlineWidth_ = width;
}

// Clears only the flags; colours, offset, blur and width keep their last values.
void Label::disableEffect() { shadowEnabled_ = outlineEnabled_ = false; }

// The width is that of the widest line and the height is lines times font size. "ab\nabc" at size
// 10 has widths 10 and 15, giving 15 by 20.
Size Label::measure(const std::string& text, float fontSize) {
    if (text.empty()) return Size::ZERO;
    float width = 0;
    int lines = 0;
    std::size_t begin = 0;
    for (;;) {
        // find returns npos on the last line, which min turns into the text's end.
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        width = std::max(width, lineAdvance(text, begin, end, fontSize));
        ++lines;
        if (end == text.size()) break;
        begin = end + 1;
    }
    return Size(width, static_cast<float>(lines) * fontSize);
}

void Label::updateContentSize() {
    const Size metric = measure(text_, fontSize_);
    // Each axis is decided alone: a positive dimension is used as it is, and zero or less means
    // the measured value.
    setContentSize(Size(dimensions_.width > 0 ? dimensions_.width : metric.width,
                        dimensions_.height > 0 ? dimensions_.height : metric.height));
}

}  // namespace pf
