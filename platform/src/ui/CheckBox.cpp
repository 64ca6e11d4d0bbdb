/*
 * Draws a check box from five sprites kept as children and flips its state when a touch ends on
 * it. Textures arrive through loadAt, which records the file for later cloning, fills the sprite
 * and recentres the stack. The look is derived in updateLook from the widget state and selected_,
 * so a change of selection goes through setSelected. The sprites must exist before a texture is
 * loaded or the look refreshed, which is why init builds them first.
 */
#include "pf/ui/CheckBox.h"

namespace pf::ui {
namespace {

// The values index both renderers_ and files_, and PART_COUNT bounds the copy loop, so a new part
// goes before PART_COUNT and needs a slot in both arrays.
enum Part { BACKGROUND, BACKGROUND_SELECTED, CROSS, BACKGROUND_DISABLED, CROSS_DISABLED, PART_COUNT };

}  // namespace

CheckBox* CheckBox::create() { return createAutoreleased<CheckBox>(); }

CheckBox* CheckBox::create(const std::string& background, const std::string& backgroundSelected,
                           const std::string& cross, const std::string& backgroundDisabled,
                           const std::string& crossDisabled, TextureResType type) {
    CheckBox* box = create();
    if (box)
        box->loadTextures(background, backgroundSelected, cross, backgroundDisabled, crossDisabled, type);
    return box;
}

bool CheckBox::init() {
    if (!Widget::init()) return false;
    // Slots are filled in index order, and onSizeChanged relies on this when it tests the last
    // one. Depth -1 puts the sprites behind children added at 0 or above.
    for (Sprite*& renderer : renderers_) {
        renderer = Sprite::create();
        if (!renderer) return false;
        addChild(renderer, -1);
    }
    ignoreContentAdaptWithSize(true);
    setTouchEnabled(true);
    updateLook();
    return true;
}

std::string CheckBox::getDescription() const { return "CheckBox"; }

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type) {
    loadAt(BACKGROUND, background, type);
    loadAt(BACKGROUND_SELECTED, backgroundSelected, type);
    loadAt(CROSS, cross, type);
    loadAt(BACKGROUND_DISABLED, backgroundDisabled, type);
    loadAt(CROSS_DISABLED, crossDisabled, type);
}

void CheckBox::loadTextureBackGround(const std::string& file, TextureResType type) {
    loadAt(BACKGROUND, file, type);
}

void CheckBox::loadTextureBackGroundSelected(const std::string& file, TextureResType type) {
    loadAt(BACKGROUND_SELECTED, file, type);
}

void CheckBox::loadTextureFrontCross(const std::string& file, TextureResType type) {
    loadAt(CROSS, file, type);
}

void CheckBox::loadTextureBackGroundDisabled(const std::string& file, TextureResType type) {
    loadAt(BACKGROUND_DISABLED, file, type);
}

void CheckBox::loadTextureFrontCrossDisabled(const std::string& file, TextureResType type) {
    loadAt(CROSS_DISABLED, file, type);
}

void CheckBox::loadAt(int index, const std::string& file, TextureResType type) {
    // An empty name leaves the part as it was, so loadTextures can be given names for some parts
    // and blanks for the rest.
    if (file.empty()) return;
    // Recorded before the load is tried, so a clone asks for the same file even if loading fails
    // here.
    files_[index] = ResourceData{file, type};
    if (!loadRendererTexture(renderers_[index], file, type)) return;
    // The normal background alone sets the natural size of the box. The other parts are just
    // centred on it, whatever their own size.
    if (index == BACKGROUND) updateContentSizeWithTextureSize(getVirtualRendererSize());
    onSizeChanged();
}

Size CheckBox::getVirtualRendererSize() const {
    return renderers_[BACKGROUND] ? renderers_[BACKGROUND]->getContentSize() : Size::ZERO;
}

void CheckBox::setSelected(bool selected) {
    selected_ = selected;
    updateLook();
}

// Enabled: background (pressed: the selected background) and, when selected, the cross.
// Disabled: the disabled background and, when selected, the disabled cross.
void CheckBox::updateLook() {
    const bool disabled = getState() == State::DISABLED;
    const bool pressed = getState() == State::PRESSED;
    // The sprites are used without a null check, so this may run only once init has created them.
    renderers_[BACKGROUND]->setVisible(!disabled && !pressed);
    renderers_[BACKGROUND_SELECTED]->setVisible(!disabled && pressed);
    renderers_[CROSS]->setVisible(!disabled && selected_);
    renderers_[BACKGROUND_DISABLED]->setVisible(disabled);
    renderers_[CROSS_DISABLED]->setVisible(disabled && selected_);
}

void CheckBox::onSizeChanged() {
    // A size change can arrive while init is still running. Since the last slot is filled last,
    // finding it set means the others are set too.
    if (!renderers_[PART_COUNT - 1]) return;  // renderers not built yet
    const Size& size = getContentSize();
    for (Sprite* renderer : renderers_) renderer->setPosition(size.width / 2, size.height / 2);
}

void CheckBox::releaseUpEvent() {
    // The extra reference keeps the box alive if the base handler or the callback removes it from
    // its parent, as members are still read after the base call.
    retain();
    Widget::releaseUpEvent();
    // The flip comes before the callback, so a box that was unselected reports SELECTED and
    // already shows its cross.
    setSelected(!selected_);
    if (eventCallback_) {
        // A copy is called because the callback may replace eventCallback_, which would destroy
        // the function object while it runs.
        const EventCallback callback = eventCallback_;
        callback(this, selected_ ? EventType::SELECTED : EventType::UNSELECTED);
    }
    release();
}

Widget* CheckBox::createCloneInstance() { return CheckBox::create(); }

void CheckBox::copySpecialProperties(Widget* model) {
    auto* box = dynamic_cast<CheckBox*>(model);
    if (!box) return;
    for (int i = 0; i < PART_COUNT; ++i) loadAt(i, box->files_[i].file, box->files_[i].type);
    zoomScale_ = box->zoomScale_;
    // Goes through the setter so that the cross matches the copied state.
    setSelected(box->selected_);
}

}  // namespace pf::ui
