/*
 * A text widget that draws with a system-font label but takes the font size from a bitmap-font
 * description. setFntFile resolves the file, reads its line height and applies it; both that
 * method and setString then measure the label again so the widget's size keeps up.
 */
#include "pf/ui/TextBMFont.h"

#include <cstdlib>
#include <sstream>

#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"

namespace pf::ui {
namespace {

constexpr float kDefaultLineHeight = 32;

// "common lineHeight=N" of a bitmap-font description, else the default.
float readLineHeight(const std::string& description) {
    std::istringstream lines(description);
    std::string line;
    while (std::getline(lines, line)) {
        // The first line starting with this prefix decides the result, and later ones are not
        // looked at.
        if (line.compare(0, 7, "common ") != 0) continue;
        const std::size_t key = line.find(" lineHeight=");
        if (key == std::string::npos) return kDefaultLineHeight;
        // 12 is the length of " lineHeight=". In "common lineHeight=48 base=38" the key is at 6,
        // so parsing starts at 18 and stops after 48. Text that is not a number yields 0 and so
        // the default.
        const float height = std::strtof(line.c_str() + key + 12, nullptr);
        return height > 0 ? height : kDefaultLineHeight;
    }
    return kDefaultLineHeight;
}

}  // namespace

TextBMFont* TextBMFont::create() { return createAutoreleased<TextBMFont>(); }

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile) {
    TextBMFont* widget = create();
    // The widget is already autoreleased, so a failed one needs no delete.
    if (!widget || !widget->setFntFile(fntFile)) return nullptr;
    widget->setString(text);
    return widget;
}

bool TextBMFont::init() {
    if (!Widget::init()) return false;
    label_ = Label::createWithSystemFont("", "", kDefaultLineHeight);
    addChild(label_, -1);
    ignoreContentAdaptWithSize(true);
    return true;
}

std::string TextBMFont::getDescription() const { return "TextBMFont"; }

bool TextBMFont::setFntFile(const std::string& fntFile) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(fntFile);
    if (fntFile.empty() || path.empty()) {
        log("TextBMFont: cannot find %s", fntFile.c_str());
        // Nothing has been changed yet, so the previous font stays in use.
        return false;
    }
    fntFile_ = fntFile;
    label_->setSystemFontName(fntFile);
    label_->setSystemFontSize(readLineHeight(files->getStringFromFile(path)));
    updateContentSizeWithTextureSize(label_->getContentSize());
    return true;
}

void TextBMFont::setString(const std::string& text) {
    label_->setString(text);
    updateContentSizeWithTextureSize(label_->getContentSize());
}

void TextBMFont::onSizeChanged() {
    if (!label_) return;
    label_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

Widget* TextBMFont::createCloneInstance() { return TextBMFont::create(); }

void TextBMFont::copySpecialProperties(Widget* model) {
    auto* text = dynamic_cast<TextBMFont*>(model);
    if (!text) return;
    // An empty name would just log an error and fail.
    if (!text->fntFile_.empty()) setFntFile(text->fntFile_);
    setString(text->getString());
}

}  // namespace pf::ui
