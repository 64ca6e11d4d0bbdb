/*
 * Keeps a row of dot images and one text as children of the widget and shows either the images or
 * the text. Initialisation creates the text first, because setMaxCount, which then builds the
 * images, goes on through setPageDotType and setSelectedIndex, and both use the text. Those two
 * share the current form and index. In the text form a new string or font size ends in fitText, so
 * the widget's size follows the text.
 */
#include "Game/Widget/PageDot.h"

#include <algorithm>
#include <new>
#include <string>

#include "pf/ui/ImageView.h"
#include "pf/ui/Text.h"

namespace {

const char* const kDot = "CommonDot.png";
const char* const kSelectedDot = "CommonPurpleBean.png";
const char* const kFont = "fonts/FZLTHJW--GB1-0.ttf";
constexpr float kFontSize = 30;
const pf::Color4B kOutline{49, 49, 49, 255};
constexpr int kTextFormAbove = 10;

}  // namespace

PageDot* PageDot::create(int maxCount) {
    auto* pageDot = new (std::nothrow) PageDot;
    if (!pageDot) return nullptr;
    if (!pageDot->initWithMaxCount(maxCount)) {
        delete pageDot;
        return nullptr;
    }
    pageDot->autorelease();
    return pageDot;
}

bool PageDot::initWithMaxCount(int maxCount) {
    if (!Widget::init()) return false;
    setAnchorPoint(pf::Vec2(0.5f, 0.5f));
    text_ = pf::ui::Text::create("", kFont, kFontSize);
    if (!text_) return false;
    text_->enableOutline(kOutline, 1);
    addChild(text_);
    setMaxCount(maxCount);
    return true;
}

pf::ui::ImageView* PageDot::dot(int index) const {
    if (index < 0 || index >= static_cast<int>(dots_.size())) return nullptr;
    return dots_[static_cast<std::size_t>(index)];
}

void PageDot::setMaxCount(int maxCount) {
    maxCount_ = maxCount;
    for (pf::ui::ImageView* each : dots_) removeChild(each);
    dots_.clear();
    setContentSize(pf::Size::ZERO);
    // Without pages one image is still built, so index 0 has a dot and setSelectedIndex(0) gets
    // past its null check to write "0/0".
    const int count = std::max(maxCount, 1);
    for (int i = 0; i < count; ++i) {
        pf::ui::ImageView* image = pf::ui::ImageView::create();
        image->ignoreContentAdaptWithSize(true);
        image->loadTexture(kDot, pf::ui::Widget::TextureResType::PLIST);
        dotSize_ = image->getContentSize();
        addChild(image);
        dots_.push_back(image);
    }
    // The form is set before the index: in the text form setSelectedIndex then fits the widget
    // again to the string it has just written.
    setPageDotType(maxCount > kTextFormAbove ? PageDotType::TEXT : PageDotType::DOT);
    setSelectedIndex(selectedIndex_);
}

void PageDot::setSelectedIndex(int index) {
    pf::ui::ImageView* chosen = dot(index);
    if (!chosen) return;
    // The previous dot is reset before the new one is loaded, so choosing the same index again
    // still ends with the highlighted picture.
    if (pf::ui::ImageView* previous = dot(selectedIndex_)) {
        previous->loadTexture(kDot, pf::ui::Widget::TextureResType::PLIST);
    }
    chosen->loadTexture(kSelectedDot, pf::ui::Widget::TextureResType::PLIST);
    const bool pages = maxCount_ != 0;
    text_->setString(std::to_string(pages ? index + 1 : 0) + "/" + std::to_string(pages ? maxCount_ : 0));
    selectedIndex_ = index;
    if (pageDotType_ == PageDotType::TEXT) fitText();
}

void PageDot::fitText() {
    const pf::Size& textSize = text_->getContentSize();
    setContentSize(textSize);
    text_->setPosition(textSize.width / 2, textSize.height / 2);
}

void PageDot::setPageDotType(PageDotType type) {
    pageDotType_ = type;
    const bool textForm = type == PageDotType::TEXT;
    text_->setVisible(textForm);
    for (pf::ui::ImageView* each : dots_) each->setVisible(!textForm);
    if (textForm) {
        fitText();
        return;
    }
    // Sized by the dots that exist, so the one dot shown without pages keeps a width.
    const float spans = static_cast<float>(dots_.size()) - 1;
    // The width is the gaps plus one dot: three dots 10 wide give 2 * 24 + 10 = 58, and the loop
    // below puts their centres at 5, 29 and 53.
    setContentSize(pf::Size(spans * DOT_SPACING + dotSize_.width, dotSize_.height));
    for (std::size_t i = 0; i < dots_.size(); ++i) {
        dots_[i]->setPosition(static_cast<float>(i) * DOT_SPACING + dotSize_.width / 2, dotSize_.height / 2);
    }
}

void PageDot::setTextSize(int size) {
    text_->setFontSize(static_cast<float>(size));
    if (pageDotType_ == PageDotType::TEXT) fitText();
}
