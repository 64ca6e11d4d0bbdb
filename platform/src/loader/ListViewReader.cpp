/*
 * Builds list views from layout options. Property setting runs through the scroll view reader
 * first and then adds the two keys that belong to lists, gravity and item margin. A key that is
 * absent leaves the list's own default in place.
 */
#include "pf/loader/ListViewReader.h"

#include "loader/ReaderProps.h"
#include "pf/ui/ListView.h"

namespace pf {

// Created on the first call and held by a raw pointer, so no destructor runs for it at exit.
ListViewReader* ListViewReader::getInstance() {
    static ListViewReader* instance = new ListViewReader;
    return instance;
}

Node* ListViewReader::createNodeWithOptions(const LayoutNode& options) {
    return createAndSet(ui::ListView::create(), options);
}

void ListViewReader::setPropsWithOptions(Node* node, const LayoutNode& options) {
    using Gravity = ui::ListView::Gravity;
    // Direction, bounce, inner size and the inherited props are in place before the list's own
    // settings are applied.
    ScrollViewReader::setPropsWithOptions(node, options);
    auto* list = dynamic_cast<ui::ListView*>(node);
    if (!list) return;
    if (auto gravity = reader_props::propEnum<Gravity>(options, "gravity",
                                                       {{"left", Gravity::LEFT},
                                                        {"right", Gravity::RIGHT},
                                                        {"centerHorizontal", Gravity::CENTER_HORIZONTAL},
                                                        {"top", Gravity::TOP},
                                                        {"bottom", Gravity::BOTTOM},
                                                        {"centerVertical", Gravity::CENTER_VERTICAL}}))
        list->setGravity(*gravity);
    // The test is for presence, not for a non-zero value, so a margin of 0 is still passed on.
    if (auto margin = options.propFloat("itemMargin")) list->setItemsMargin(*margin);
}

}  // namespace pf
