#pragma once
// Text alignment within a label's area (recorded; nothing is laid out glyph by glyph).

namespace pf {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

}  // namespace pf
