/*
 * Makes the autoreleased cells that a table view positions and reuses.
 */
#include "pf/ui/TableViewCell.h"

namespace pf::ui {

TableViewCell* TableViewCell::create() { return createAutoreleased<TableViewCell>(); }

}  // namespace pf::ui
