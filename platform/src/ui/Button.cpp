/*
 * Implements a button from three state sprites and a title label. Loading a normal texture sets
 * the natural size of the button; without one the title does. Size changes arrive in
 * onSizeChanged, which fits the sprites and centres the title, while showStateRenderer keeps a
 * single sprite visible for the current state. The sprites and the title must exist before
 * textures, text or fonts are set, and init builds them in that order.
 */
#include "pf/ui/Button.h"

#include "ui/LabelFont.h"

namespace pf::ui {
namespace {

// Both values are negative, so the title draws over the state sprites and children added at z 0 or
// above draw over both.
constexpr int kRendererZ = -2;
constexpr int kTitleZ = -1;

}  // namespace

Button* Button::create() { return createAutoreleased<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    auto* button = new (std::nothrow) Button;
    if (button && button->init(normal, pressed, disabled, type)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

bool Button::init() { return init("", "", "", TextureResType::LOCAL); }

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                  TextureResType type) {
    if (!Widget::init()) return false;
    for (StateRenderer* state : {&normal_, &pressed_, &disabled_}) {
        state->sprite = Scale9Sprite::create();
        if (!state->sprite) return false;
        state->sprite->setScale9Enabled(false);
        addChild(state->sprite, kRendererZ);
    }
    title_ = Label::createWithSystemFont("", "", 14);
    addChild(title_, kTitleZ);
    ignoreContentAdaptWithSize(true);
    setTouchEnabled(true);
    loadTextures(normal, pressed, disabled, type);
    showStateRenderer();
    return true;
}

std::string Button::getDescription() const { return "Button"; }

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& file, TextureResType type) {
    // An empty name leaves the current texture alone, which lets init and cloning pass names that
    // were never set.
    if (file.empty()) return;
    loadState(&normal_, file, type);
    updateContentSizeWithTextureSize(getVirtualRendererSize());
}

void Button::loadTexturePressed(const std::string& file, TextureResType type) {
    if (file.empty()) return;
    loadState(&pressed_, file, type);
    // Pressed and disabled textures are fitted to the existing size and do not change it.
    fitRenderer(pressed_);
}

void Button::loadTextureDisabled(const std::string& file, TextureResType type) {
    if (file.empty()) return;
    loadState(&disabled_, file, type);
    fitRenderer(disabled_);
}

void Button::loadState(StateRenderer* state, const std::string& file, TextureResType type) {
    // The name is stored even if loading fails, so a clone will try the same file. A failed load
    // leaves loaded and natural as they were.
    state->file = ResourceData{file, type};
    if (!loadRendererTexture(state->sprite, file, type)) return;
    state->loaded = true;
    state->natural = state->sprite->getContentSize();
    // Insets set before the texture arrived are applied again to the newly loaded sprite.
    state->sprite->setCapInsets(capInsets_);
    showStateRenderer();
}

// A state without a loaded texture of its own falls back to the normal sprite.
Node* Button::getVirtualRenderer() {
    switch (getState()) {
        case State::PRESSED:
            return pressed_.loaded ? pressed_.sprite : normal_.sprite;
        case State::DISABLED:
            return disabled_.loaded ? disabled_.sprite : normal_.sprite;
        case State::NORMAL:
            break;
    }
    return normal_.sprite;
}

Size Button::getVirtualRendererSize() const {
    if (normal_.loaded) return normal_.natural;
    return title_ ? title_->getContentSize() : Size::ZERO;
}

void Button::showStateRenderer() {
    Node* shown = getVirtualRenderer();
    for (StateRenderer* state : {&normal_, &pressed_, &disabled_})
        state->sprite->setVisible(state->sprite == shown);
}

// Scale-9 mode resizes the sprite itself and keeps its scale at 1. Otherwise the texture keeps its
// natural size and is stretched only when the button has a custom size: a 100x50 texture on a
// 200x50 button gets scale 2 by 1.
void Button::fitRenderer(const StateRenderer& state) const {
    const Size& size = getContentSize();
    state.sprite->setPosition(size.width / 2, size.height / 2);
    if (scale9_) {
        state.sprite->setScale(1);
        state.sprite->setPreferredSize(size);
        return;
    }
    // Undoes the preferred size that scale-9 mode may have left; the scale factors below assume
    // the natural size.
    if (state.loaded) state.sprite->setPreferredSize(state.natural);
    // The checks for positive sizes also keep the divisions below from dividing by zero when no
    // texture is loaded.
    const bool stretch =
        !isIgnoreContentAdaptWithSize() && state.natural.width > 0 && state.natural.height > 0;
    state.sprite->setScaleX(stretch ? size.width / state.natural.width : 1);
    state.sprite->setScaleY(stretch ? size.height / state.natural.height : 1);
}

void Button::onSizeChanged() {
    if (!title_) return;  // renderers not built yet
    for (const StateRenderer* state : {&normal_, &pressed_, &disabled_}) fitRenderer(*state);
    title_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

void Button::setTitleText(const std::string& text) {
    title_->setString(text);
    // The text affects the button's size only while no normal texture defines it.
    if (!normal_.loaded) updateContentSizeWithTextureSize(getVirtualRendererSize());
}

const std::string& Button::getTitleText() const { return title_->getString(); }

void Button::setTitleFontName(const std::string& name) {
    // The helper gets the address of title_ and so can put another label there; the layout call
    // afterwards positions whichever label is current.
    changeLabelFont(this, &title_, name);
    onSizeChanged();
}

const std::string& Button::getTitleFontName() const { return title_->getFontName(); }

void Button::setTitleFontSize(float size) {
    title_->setSystemFontSize(size);
    if (!normal_.loaded) updateContentSizeWithTextureSize(getVirtualRendererSize());
}

float Button::getTitleFontSize() const { return title_->getFontSize(); }

void Button::setTitleColor(const Color3B& color) {
    title_->setTextColor(Color4B{color.r, color.g, color.b, 255});
}

Color3B Button::getTitleColor() const {
    const Color4B& c = title_->getTextColor();
    return Color3B{c.r, c.g, c.b};
}

void Button::setScale9Enabled(bool enabled) {
    scale9_ = enabled;
    for (StateRenderer* state : {&normal_, &pressed_, &disabled_}) state->sprite->setScale9Enabled(enabled);
    if (enabled) {
        // The size is taken before automatic sizing is switched off and set again afterwards, so
        // enabling scale-9 keeps the button as large as it was.
        const Size size = getContentSize();
        ignoreContentAdaptWithSize(false);
        setContentSize(size);
        return;
    }
    onSizeChanged();
}

void Button::setCapInsets(const Rect& insets) {
    capInsets_ = insets;
    for (StateRenderer* state : {&normal_, &pressed_, &disabled_}) state->sprite->setCapInsets(insets);
}

Widget* Button::createCloneInstance() { return Button::create(); }

void Button::copySpecialProperties(Widget* model) {
    auto* button = dynamic_cast<Button*>(model);
    if (!button) return;
    // Saved first because loading the normal texture below resizes the button to that texture;
    // scale-9 buttons get this size back at the end.
    const Size size = getContentSize();
    setCapInsets(button->capInsets_);
    loadTextureNormal(button->normal_.file.file, button->normal_.file.type);
    loadTexturePressed(button->pressed_.file.file, button->pressed_.file.type);
    loadTextureDisabled(button->disabled_.file.file, button->disabled_.file.type);
    // The font name goes first because it may exchange the label, and the colour, shadow and
    // outline are set on the label itself.
    setTitleFontName(button->getTitleFontName());
    setTitleFontSize(button->getTitleFontSize());
    // Copied directly, since setTitleColor would force the alpha to 255.
    title_->setTextColor(button->title_->getTextColor());
    if (button->title_->isShadowEnabled()) {
        title_->enableShadow(button->title_->getShadowColor(), button->title_->getShadowOffset(),
                             button->title_->getShadowBlurRadius());
    }
    if (button->title_->isOutlineEnabled()) {
        title_->enableOutline(button->title_->getOutlineColor(), button->title_->getOutlineSize());
    }
    setTitleText(button->getTitleText());
    zoomScale_ = button->zoomScale_;
    pressedAction_ = button->pressedAction_;
    if (button->scale9_) {
        setScale9Enabled(true);
        setContentSize(size);
    }
    showStateRenderer();
}

}  // namespace pf::ui
