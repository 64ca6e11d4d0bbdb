/*
 * Builds page views from layout options by handing a new PageView to createAndSet, with no
 * property handling of its own.
 */
#include "pf/loader/PageViewReader.h"

#include "pf/ui/PageView.h"

namespace pf {

PageViewReader* PageViewReader::getInstance() {
    static PageViewReader* instance = new PageViewReader;
    return instance;
}

Node* PageViewReader::createNodeWithOptions(const LayoutNode& options) {
    return createAndSet(ui::PageView::create(), options);
}

}  // namespace pf
