#pragma once
// One of the duration actions (timing rules in ActionInterval.h).

#include "pf/action/FadeTo.h"

namespace pf {

// FadeTo 255 from the current opacity.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    // A FadeOut of the same duration.
    FadeTo* reverse() const override;
};

}  // namespace pf
