#pragma once
// One of the duration actions (timing rules in ActionInterval.h).

#include "pf/action/FadeTo.h"

namespace pf {

// FadeTo 0 from the current opacity.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    // A FadeIn of the same duration.
    FadeTo* reverse() const override;
};

}  // namespace pf
