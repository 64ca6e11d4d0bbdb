/*
 * Holds a text field whose input arrives whole through typeText rather than key by key. The text
 * is cut to the length limit, stored, and then reported to the delegate as one complete editing
 * session: begin, changed, end, return. An optional background sprite is kept centred and
 * stretched to the size of the box.
 */
#include "pf/ui/EditBox.h"

namespace pf::ui {
namespace {

// `text` cut after `maxCodePoints` UTF-8 code points (continuation bytes start none).
std::string cutToCodePoints(const std::string& text, int maxCodePoints) {
    // A negative limit means no limit, while 0 yields an empty string.
    if (maxCodePoints < 0) return text;
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80) continue;
        // The cut falls on the first byte of the character that is one too many, so no character
        // is split. With "aé" and a limit of 1, the lead byte of "é" at index 1 finds count at 1,
        // and "a" is returned.
        if (count == maxCodePoints) return text.substr(0, i);
        ++count;
    }
    return text;
}

}  // namespace

EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
    auto* box = new (std::nothrow) EditBox;
    if (box && box->initWithSizeAndBackgroundSprite(size, background)) {
        box->autorelease();
        return box;
    }
    delete box;
    return nullptr;
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background) {
    if (!Widget::init()) return false;
    background_ = background;
    if (background_) addChild(background_, -1);
    setContentSize(size);
    setTouchEnabled(true);
    return true;
}

std::string EditBox::getDescription() const { return "EditBox"; }

void EditBox::onSizeChanged() {
    if (!background_) return;
    const Size& size = getContentSize();
    background_->setPosition(size.width / 2, size.height / 2);
    background_->setPreferredSize(size);
}

void EditBox::typeText(const std::string& text) {
    text_ = cutToCodePoints(text, maxLength_);
    if (!delegate_) return;
    // A delegate may remove the box from its parent in one of these calls; the reference keeps
    // `this` valid for the rest.
    retain();
    EditBoxDelegate* delegate = delegate_;
    delegate->editBoxEditingDidBegin(this);
    delegate->editBoxTextChanged(this, text_);
    delegate->editBoxEditingDidEnd(this);
    delegate->editBoxReturn(this);
    release();
}

}  // namespace pf::ui
