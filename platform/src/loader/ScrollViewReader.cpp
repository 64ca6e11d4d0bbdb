/*
 * Builds scroll views from layout options and sets the props that list views share. The order has
 * three steps: direction and bounce, then everything LayoutReader applies, then the inner
 * container size.
 */
#include "pf/loader/ScrollViewReader.h"

#include "loader/ReaderProps.h"
#include "pf/ui/ScrollView.h"

namespace pf {

ScrollViewReader* ScrollViewReader::getInstance() {
    static ScrollViewReader* instance = new ScrollViewReader;
    return instance;
}

Node* ScrollViewReader::createNodeWithOptions(const LayoutNode& options) {
    return createAndSet(ui::ScrollView::create(), options);
}

void ScrollViewReader::setPropsWithOptions(Node* node, const LayoutNode& options) {
    using Direction = ui::ScrollView::Direction;
    if (auto* view = dynamic_cast<ui::ScrollView*>(node)) {
        // An unknown name is logged by propEnum and gives nothing, so the view keeps its current
        // direction.
        if (auto direction = reader_props::propEnum<Direction>(options, "direction",
                                                               {{"vertical", Direction::VERTICAL},
                                                                {"horizontal", Direction::HORIZONTAL},
                                                                {"both", Direction::BOTH},
                                                                {"none", Direction::NONE}}))
            view->setDirection(*direction);
        if (auto bounce = options.propBool("bounce")) view->setBounceEnabled(*bounce);
    }
    // Called for a node of another type too, since only the scroll settings depend on the cast.
    LayoutReader::setPropsWithOptions(node, options);
    // After the view's own size, which the inner container is at least as large as.
    auto* view = dynamic_cast<ui::ScrollView*>(node);
    auto inner = options.propSize("innerSize");
    // Needs both a scroll view and an innerSize. Moving this above the LayoutReader call would set
    // the container against the view's old size.
    if (view && inner) view->setInnerContainerSize(*inner);
}

}  // namespace pf
