#pragma once
// A scroll view whose items are widgets laid out in a column (vertical, the default) or
// a row (horizontal). Items are children of the inner container, retained by the list.
// Main thread only.
//
// The pass (doLayout), vertical: inner height = max(view height, Σh + (n−1)·margin);
// item i's top edge sits at inner height − (heights above it + i·margin); x follows the
// gravity: LEFT, RIGHT or CENTER_HORIZONTAL, where a vertical gravity acts as LEFT.
// Horizontal: inner width = max(view width, Σw + (n−1)·margin); item i's left edge sits
// at (widths before it + i·margin); y follows TOP, BOTTOM or CENTER_VERTICAL, where a
// horizontal gravity acts as TOP. Item anchors are honoured. The inner container keeps
// its top edge in place when it is resized.
// Timing: every item change, gravity, margin, direction and size change requests the
// pass for the visit phase; forceDoLayout runs it now (and drops the request), so a
// subclass may force it and then size the inner container and move items itself.

#include <sys/types.h>

#include <string>

#include "pf/ui/ScrollView.h"

namespace pf::ui {

class ListView : public ScrollView {
public:
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };

    static ListView* create();
    ~ListView() override;
    bool init() override;
    // "ListView".
    std::string getDescription() const override;

    // The model cloned by the default-item calls; retained (null clears it).
    void setItemModel(Widget* model);
    Widget* getItemModel() const { return model_; }
    // Append / insert a clone of the model (nothing without a model).
    void pushBackDefaultItem();
    void insertDefaultItem(ssize_t index);
    // Append / insert `item` (index clamped to 0..count); null is ignored.
    void pushBackCustomItem(Widget* item);
    void insertCustomItem(Widget* item, ssize_t index);
    // Out-of-range indexes are ignored.
    void removeItem(ssize_t index);
    void removeLastItem();
    void removeAllItems();
    // Null when out of range.
    Widget* getItem(ssize_t index) const;
    const RefVector<Widget>& getItems() const { return items_; }
    // -1 when `item` is not an item.
    ssize_t getIndex(Widget* item) const;

    void setDirection(Direction direction) override;
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return gravity_; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }

    // The pass described above.
    void doLayout() override;

protected:
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void copyClonedWidgetChildren(Widget* model) override;
    void onSizeChanged() override;
    // Places one item whose leading edge (top for vertical, left for horizontal) is at
    // `edge` in a content of `contentSize`.
    virtual void placeItem(Widget* item, float edge, const Size& contentSize);

private:
    RefVector<Widget> items_;
    Widget* model_ = nullptr;
    Gravity gravity_ = Gravity::CENTER_VERTICAL;
    float margin_ = 0;
};

}  // namespace pf::ui
