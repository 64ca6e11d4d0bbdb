#pragma once
// What a TableView reports. Called on the main thread, synchronously.

namespace pf::ui {

class ScrollView;
class TableView;
class TableViewCell;

class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    // After every change of the content offset.
    virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
    // Never called: there is no zoom.
    virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
    // A tap on the table's own area that did not scroll, on the cell under the finger.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) {
        (void)table;
        (void)cell;
    }
};

}  // namespace pf::ui
