/*
 * Fades a node from its current opacity to 255 by presetting the end value of FadeTo; the reverse
 * is a FadeOut of equal length.
 */
#include "pf/action/FadeIn.h"

#include "action/ActionHelpers.h"
#include "pf/action/FadeOut.h"
#include "pf/scene/Node.h"

namespace pf {

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn;
    action->initWithDuration(duration);
    action->end_ = 255;
    return autoreleased(action);
}

FadeIn* FadeIn::clone() const { return create(getDuration()); }

FadeTo* FadeIn::reverse() const { return FadeOut::create(getDuration()); }

}  // namespace pf
