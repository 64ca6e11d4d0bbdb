#pragma once
// Labels in a font named the way layouts name them: a name ending in ".ttf" is a TTF
// file, anything else a system font. A TTF that cannot be found (logged by Label) falls
// back to a system font of that name, so the text still shows and measures.

#include <string>

#include "pf/graphics/Label.h"

namespace pf::ui {

// A new, autoreleased label; never null.
Label* createLabelInFont(const std::string& text, const std::string& font, float size);
// Replaces `*label`, a child of `owner`, by a label in `font` with the same text, size,
// area, alignment, colours, effects and node geometry. Does nothing when the font is
// already in use.
void changeLabelFont(Node* owner, Label** label, const std::string& font);

}  // namespace pf::ui
