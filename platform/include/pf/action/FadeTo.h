#pragma once
// One of the duration actions (timing rules in ActionInterval.h).

#include "pf/action/ActionInterval.h"

namespace pf {

// Fades from the opacity at start to `opacity` through the virtual setOpacity:
// start + (opacity − start)·t, truncated.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, unsigned char opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

protected:
    unsigned char start_ = 255, end_ = 255;
};

}  // namespace pf
