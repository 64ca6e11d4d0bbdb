/*
 * Presets the end value of FadeTo to 0, so a node fades out from its current opacity; the reverse
 * is an equally long FadeIn.
 */
#include "pf/action/FadeOut.h"

#include "action/ActionHelpers.h"
#include "pf/action/FadeIn.h"
#include "pf/scene/Node.h"

namespace pf {

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut;
    action->initWithDuration(duration);
    action->end_ = 0;
    return autoreleased(action);
}

FadeOut* FadeOut::clone() const { return create(getDuration()); }

FadeTo* FadeOut::reverse() const { return FadeIn::create(getDuration()); }

}  // namespace pf
