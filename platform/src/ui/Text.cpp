/*
 * Draws a string through one child label, to which the text, font, color and effect setters pass
 * their values. Size flows in two directions: while the widget follows its content, labelChanged
 * resizes it to the label; with a fixed size, onSizeChanged hands the widget's size to the label
 * as its text area. A setter that alters the label's measurements must therefore end in one of
 * these two.
 */
#include "pf/ui/Text.h"

#include "ui/LabelFont.h"

namespace pf::ui {

Text* Text::create() { return createAutoreleased<Text>(); }

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    auto* widget = new (std::nothrow) Text;
    if (widget && widget->init(text, fontName, fontSize)) {
        widget->autorelease();
        return widget;
    }
    delete widget;
    return nullptr;
}

bool Text::init() { return init("", "", 10); }

bool Text::init(const std::string& text, const std::string& fontName, float fontSize) {
    if (!Widget::init()) return false;
    label_ = createLabelInFont(text, fontName, fontSize);
    // The negative z-order draws the label beneath children added at zero.
    addChild(label_, -1);
    // Called once the label exists, since the widget takes its size from it here.
    ignoreContentAdaptWithSize(true);
    return true;
}

std::string Text::getDescription() const { return "Text"; }

void Text::setString(const std::string& text) {
    label_->setString(text);
    labelChanged();
}

const std::string& Text::getString() const { return label_->getString(); }

void Text::setFontName(const std::string& name) {
    // The helper receives the address of label_ and can put another label there, so do not hold a
    // label pointer across this call.
    changeLabelFont(this, &label_, name);
    labelChanged();
}

const std::string& Text::getFontName() const { return label_->getFontName(); }

void Text::setFontSize(float size) {
    label_->setSystemFontSize(size);
    labelChanged();
}

float Text::getFontSize() const { return label_->getFontSize(); }

void Text::setTextColor(const Color4B& color) { label_->setTextColor(color); }

const Color4B& Text::getTextColor() const { return label_->getTextColor(); }

void Text::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    label_->enableShadow(color, offset, blurRadius);
}

void Text::enableOutline(const Color4B& color, int width) { label_->enableOutline(color, width); }

void Text::disableEffect() { label_->disableEffect(); }

void Text::setTextAreaSize(const Size& size) {
    label_->setDimensions(size.width, size.height);
    if (!isIgnoreContentAdaptWithSize()) {
        // Leads to onSizeChanged, which sets the text area again and recenters the label.
        setContentSize(size);
        return;
    }
    labelChanged();
}

const Size& Text::getTextAreaSize() const { return label_->getDimensions(); }

void Text::setTextHorizontalAlignment(TextHAlignment alignment) { label_->setHorizontalAlignment(alignment); }

TextHAlignment Text::getTextHorizontalAlignment() const { return label_->getHorizontalAlignment(); }

void Text::setTextVerticalAlignment(TextVAlignment alignment) { label_->setVerticalAlignment(alignment); }

TextVAlignment Text::getTextVerticalAlignment() const { return label_->getVerticalAlignment(); }

// The size can be asked for before init has made the label, and is then zero.
Size Text::getVirtualRendererSize() const { return label_ ? label_->getContentSize() : Size::ZERO; }

void Text::labelChanged() { updateContentSizeWithTextureSize(label_->getContentSize()); }

void Text::onSizeChanged() {
    if (!label_) return;
    const Size& size = getContentSize();
    // Skipped while the widget follows its content: the size then came from the label, and feeding
    // it back would confine later, longer strings to the area of the present one.
    if (!isIgnoreContentAdaptWithSize()) label_->setDimensions(size.width, size.height);
    label_->setPosition(size.width / 2, size.height / 2);
}

Widget* Text::createCloneInstance() { return Text::create(); }

void Text::copySpecialProperties(Widget* model) {
    auto* text = dynamic_cast<Text*>(model);
    if (!text) return;
    const Label& from = *text->label_;
    // The font goes first because the call may replace the label, which would lose settings made
    // on the old one.
    setFontName(from.getFontName());
    setFontSize(from.getFontSize());
    label_->setTextColor(from.getTextColor());
    label_->setAlignment(from.getHorizontalAlignment(), from.getVerticalAlignment());
    // Clears effects already on this label, so that it ends up with just those of the model.
    label_->disableEffect();
    if (from.isShadowEnabled())
        label_->enableShadow(from.getShadowColor(), from.getShadowOffset(), from.getShadowBlurRadius());
    if (from.isOutlineEnabled()) label_->enableOutline(from.getOutlineColor(), from.getOutlineSize());
    label_->setDimensions(from.getDimensions().width, from.getDimensions().height);
    // The string comes last so that labelChanged measures it with the copied font and text area.
    setString(from.getString());
    onSizeChanged();
}

}  // namespace pf::ui
