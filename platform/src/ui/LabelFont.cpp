/*
 * Creates labels from a font name and swaps the font of an existing one. A change between system
 * fonts is made in place; one that involves a TTF file builds a new label, copies the look over
 * and puts it in the old one's place in the tree.
 */
#include "ui/LabelFont.h"

namespace pf::ui {
namespace {

bool isTtf(const std::string& font) {
    static const std::string suffix = ".ttf";
    // The length test comes first, since the subtraction would wrap for a name shorter than the
    // suffix. The comparison is case-sensitive, so "A.TTF" counts as a system font.
    return font.size() >= suffix.size() &&
           font.compare(font.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void copyLook(const Label& from, Label* to) {
    to->setDimensions(from.getDimensions().width, from.getDimensions().height);
    to->setAlignment(from.getHorizontalAlignment(), from.getVerticalAlignment());
    to->setTextColor(from.getTextColor());
    if (from.isShadowEnabled()) {
        to->enableShadow(from.getShadowColor(), from.getShadowOffset(), from.getShadowBlurRadius());
    }
    if (from.isOutlineEnabled()) to->enableOutline(from.getOutlineColor(), from.getOutlineSize());
    to->setName(from.getName());
    to->setTag(from.getTag());
    to->setPosition(from.getPosition());
    to->setAnchorPoint(from.getAnchorPoint());
    to->setVisible(from.isVisible());
    to->setColor(from.getColor());
    to->setOpacity(from.getOpacity());
}

}  // namespace

Label* createLabelInFont(const std::string& text, const std::string& font, float size) {
    if (isTtf(font)) {
        if (Label* label = Label::createWithTTF(text, font, size)) return label;
    }
    return Label::createWithSystemFont(text, font, size);
}

void changeLabelFont(Node* owner, Label** label, const std::string& font) {
    Label* old = *label;
    if (old->getFontName() == font) return;
    // Here the node itself survives, so `*label` stays unchanged.
    if (!isTtf(font) && old->isSystemFont()) {
        old->setSystemFontName(font);
        return;
    }
    Label* replacement = createLabelInFont(old->getString(), font, old->getFontSize());
    copyLook(*old, replacement);
    // The depth and the look are read before removeChild, which may free the old label.
    const int z = old->getLocalZOrder();
    owner->removeChild(old);
    owner->addChild(replacement, z);
    *label = replacement;
}

}  // namespace pf::ui
