/*
 * Makes its target visible on update, whatever the progress value; the reverse is a Hide, and the
 * earlier visibility is not remembered.
 */
#include "pf/action/Show.h"

#include "action/ActionHelpers.h"
#include "pf/action/Hide.h"
#include "pf/scene/Node.h"

namespace pf {

Show* Show::create() { return autoreleased(new Show); }

void Show::update(float t) {
    (void)t;
    if (getTarget()) getTarget()->setVisible(true);
}

Show* Show::clone() const { return create(); }

ActionInstant* Show::reverse() const { return Hide::create(); }

}  // namespace pf
