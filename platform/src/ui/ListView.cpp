/*
 * Scrolls a row or column of widgets kept in the order of items_. Changes to items, direction,
 * gravity, margin or size just request a layout, and doLayout later sizes the inner container and
 * places the items one after another. New entries are either given by the caller or cloned from a
 * retained model. Items should be added and removed through these methods, since doLayout goes by
 * items_ and not by the child list.
 */
#include "pf/ui/ListView.h"

#include <algorithm>

namespace pf::ui {

ListView* ListView::create() { return createAutoreleased<ListView>(); }

ListView::~ListView() {
    if (model_) model_->release();
}

bool ListView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::VERTICAL);
    return true;
}

std::string ListView::getDescription() const { return "ListView"; }

void ListView::setItemModel(Widget* model) {
    // Retained before the old model is released, so that setting the same model again cannot free
    // it in between.
    if (model) model->retain();
    if (model_) model_->release();
    model_ = model;
}

void ListView::pushBackDefaultItem() { insertDefaultItem(static_cast<ssize_t>(items_.size())); }

void ListView::insertDefaultItem(ssize_t index) {
    if (!model_) return;
    insertCustomItem(model_->clone(), index);
}

void ListView::pushBackCustomItem(Widget* item) {
    insertCustomItem(item, static_cast<ssize_t>(items_.size()));
}

void ListView::insertCustomItem(Widget* item, ssize_t index) {
    if (!item) return;
    const auto count = static_cast<ssize_t>(items_.size());
    // An index out of range is moved to the nearest end: with three items, -1 inserts at 0 and 99
    // at 3.
    items_.insert(static_cast<std::size_t>(std::clamp<ssize_t>(index, 0, count)), item);
    if (!item->getParent()) addChild(item);
    requestDoLayout();
}

void ListView::removeItem(ssize_t index) {
    if (index < 0 || index >= static_cast<ssize_t>(items_.size())) return;
    Widget* item = items_.at(static_cast<std::size_t>(index));
    // Erasing from items_ may drop a reference, and the item is still needed to detach it from its
    // parent.
    item->retain();
    items_.erase(static_cast<std::size_t>(index));
    if (item->getParent()) item->getParent()->removeChild(item);
    item->release();
    requestDoLayout();
}

// On an empty list this passes -1, which removeItem ignores.
void ListView::removeLastItem() { removeItem(static_cast<ssize_t>(items_.size()) - 1); }

void ListView::removeAllItems() {
    while (!items_.empty()) removeLastItem();
}

Widget* ListView::getItem(ssize_t index) const {
    if (index < 0 || index >= static_cast<ssize_t>(items_.size())) return nullptr;
    return items_.at(static_cast<std::size_t>(index));
}

ssize_t ListView::getIndex(Widget* item) const { return items_.getIndex(item); }

void ListView::setDirection(Direction direction) {
    ScrollView::setDirection(direction);
    requestDoLayout();
}

void ListView::setGravity(Gravity gravity) {
    gravity_ = gravity;
    requestDoLayout();
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    requestDoLayout();
}

void ListView::onSizeChanged() {
    ScrollView::onSizeChanged();
    // The size can change before the inner container exists, and there is nothing to lay out then.
    if (getInnerContainer()) requestDoLayout();
}

void ListView::doLayout() {
    const bool vertical = getDirection() != Direction::HORIZONTAL;
    const Size& view = getContentSize();
    float total = 0;
    for (Widget* item : items_)
        total += vertical ? item->getContentSize().height : item->getContentSize().width;
    // Margins lie between items, so three items of 40 with a margin of 10 need 140. The test for
    // an empty list keeps the unsigned size() - 1 from wrapping.
    if (!items_.empty()) total += static_cast<float>(items_.size() - 1) * margin_;
    const Size inner = getInnerContainerSize();
    // The container is at least as large as the view, so a short list still starts at the view's
    // edge: 140 in a view of 200 gives 200.
    setInnerContainerSize(vertical ? Size(inner.width, std::max(view.height, total))
                                   : Size(std::max(view.width, total), inner.height));
    const Size content = getInnerContainerSize();
    // The y axis points up, so a column starts at the top and moves down. In a height of 200,
    // items of 40 with a margin of 10 get the edges 200, 150 and 100.
    float edge = vertical ? content.height : 0;
    for (Widget* item : items_) {
        placeItem(item, edge, content);
        const float length = vertical ? item->getContentSize().height : item->getContentSize().width;
        edge += vertical ? -(length + margin_) : length + margin_;
    }
}

// `edge` is the item's top edge in a column and its left edge in a row. The anchor terms turn that
// edge into the position the node expects.
void ListView::placeItem(Widget* item, float edge, const Size& contentSize) {
    const Size& size = item->getContentSize();
    const Vec2 anchor = item->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : item->getAnchorPoint();
    if (getDirection() != Direction::HORIZONTAL) {
        float x = anchor.x * size.width;  // LEFT, and the vertical gravities
        // In a width of 300, an item 100 wide with anchor 0.5 gets x = 250, which puts its right
        // side at 300.
        if (gravity_ == Gravity::RIGHT) x = contentSize.width - (1 - anchor.x) * size.width;
        if (gravity_ == Gravity::CENTER_HORIZONTAL)
            x = contentSize.width / 2 + (anchor.x - 0.5f) * size.width;
        item->setPosition(x, edge - (1 - anchor.y) * size.height);
        return;
    }
    float y = contentSize.height - (1 - anchor.y) * size.height;  // TOP, and the horizontal gravities
    if (gravity_ == Gravity::BOTTOM) y = anchor.y * size.height;
    if (gravity_ == Gravity::CENTER_VERTICAL) y = contentSize.height / 2 + (anchor.y - 0.5f) * size.height;
    item->setPosition(edge + anchor.x * size.width, y);
}

Widget* ListView::createCloneInstance() { return ListView::create(); }

void ListView::copySpecialProperties(Widget* model) {
    ScrollView::copySpecialProperties(model);
    auto* list = dynamic_cast<ListView*>(model);
    if (!list) return;
    // The clone shares the model with the original, and both hold a reference to it.
    setItemModel(list->model_);
    gravity_ = list->gravity_;
    margin_ = list->margin_;
}

void ListView::copyClonedWidgetChildren(Widget* model) {
    auto* list = dynamic_cast<ListView*>(model);
    if (!list) return;
    // Cloned items go through the normal insertion, which enters them in items_ as well as in the
    // tree.
    for (Widget* item : list->items_) pushBackCustomItem(item->clone());
}

}  // namespace pf::ui
