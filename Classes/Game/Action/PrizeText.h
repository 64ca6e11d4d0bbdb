#pragma once
// The tournament prize pool on a text widget, thousands separated: counted up in
// kPrizeCountSeconds from the number shown when asked to animate and the prize is larger,
// otherwise set at once. A negative prize shows 0. Main thread only.

namespace pf::ui {
class Text;
}

inline constexpr float kPrizeCountSeconds = 0.5f;

// Stops the text's actions, then counts or sets as above. Null is ignored.
void showPrizeText(pf::ui::Text* text, long long prize, bool animate);
