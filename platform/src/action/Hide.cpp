/*
 * Makes its target invisible on update, whatever the progress value; the reverse is a Show, and
 * the earlier visibility is not remembered.
 */
#include "pf/action/Hide.h"

#include "action/ActionHelpers.h"
#include "pf/action/Show.h"
#include "pf/scene/Node.h"

namespace pf {

Hide* Hide::create() { return autoreleased(new Hide); }

void Hide::update(float t) {
    (void)t;
    if (getTarget()) getTarget()->setVisible(false);
}

Hide* Hide::clone() const { return create(); }

ActionInstant* Hide::reverse() const { return Show::create(); }

}  // namespace pf
