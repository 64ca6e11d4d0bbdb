/*
 * Takes its target out of the node tree when updated.
 */
#include "pf/action/RemoveSelf.h"

#include "action/ActionHelpers.h"
#include "pf/scene/Node.h"

namespace pf {

RemoveSelf* RemoveSelf::create() { return autoreleased(new RemoveSelf); }

void RemoveSelf::update(float t) {
    (void)t;
    Node* target = getTarget();
    if (!target) return;
    // Removal can drop the last other reference to the node, so this one keeps it alive until the
    // call has returned.
    target->retain();
    target->removeFromParentAndCleanup(true);
    target->release();
}

RemoveSelf* RemoveSelf::clone() const { return create(); }

}  // namespace pf
