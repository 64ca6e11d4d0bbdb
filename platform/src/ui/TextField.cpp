/*
 * Keeps the text, placeholder, font, color, length limit and password flag of an input field as
 * plain members. It builds no label of its own.
 */
#include "pf/ui/TextField.h"

namespace pf::ui {

TextField* TextField::create() { return createAutoreleased<TextField>(); }

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
    TextField* field = create();
    if (!field) return nullptr;
    field->setPlaceHolder(placeholder);
    field->setFontName(fontName);
    field->setFontSize(fontSize);
    return field;
}

// The size stays as set: screens read it to place the edit box that replaces the field.
bool TextField::init() { return Widget::init(); }

std::string TextField::getDescription() const { return "TextField"; }

Widget* TextField::createCloneInstance() { return TextField::create(); }

void TextField::copySpecialProperties(Widget* model) {
    auto* field = dynamic_cast<TextField*>(model);
    if (!field) return;
    // clone has already copied the common properties, such as size and touch state. A setting
    // added to this class must be copied here too, or clones would keep its default.
    text_ = field->text_;
    placeholder_ = field->placeholder_;
    fontName_ = field->fontName_;
    fontSize_ = field->fontSize_;
    textColor_ = field->textColor_;
    maxLengthEnabled_ = field->maxLengthEnabled_;
    maxLength_ = field->maxLength_;
    password_ = field->password_;
}

}  // namespace pf::ui
