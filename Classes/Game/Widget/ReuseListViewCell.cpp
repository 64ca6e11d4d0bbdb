/*
 * Makes a clone of a row cell complete by copying the model's widget children and running their
 * layout initialisation, since a clone does not pass through the layout loader.
 */
#include "Game/Widget/ReuseListViewCell.h"

#include "Game/Widget/LayoutNodeProtocol.h"

ReuseListViewCell* ReuseListViewCell::create() { return pf::createAutoreleased<ReuseListViewCell>(); }

pf::ui::Widget* ReuseListViewCell::createCloneInstance() { return ReuseListViewCell::create(); }

void ReuseListViewCell::copyClonedWidgetChildren(pf::ui::Widget* model) {
    for (pf::Node* child : model->getChildren()) {
        auto* widget = dynamic_cast<pf::ui::Widget*>(child);
        if (!widget) continue;
        pf::ui::Widget* copy = widget->clone();
        if (!copy) continue;
        if (auto* protocol = dynamic_cast<LayoutNodeProtocol*>(copy)) protocol->initAfterCreateNode();
        addChild(copy);
    }
    // Runs after the loop so that a subclass finds its copied children already attached when it
    // binds them.
    if (auto* protocol = dynamic_cast<LayoutNodeProtocol*>(this)) protocol->initAfterCreateNode();
}
