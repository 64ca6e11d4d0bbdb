/*
 * Applies the options that different kinds of node share: identity, geometry, look, widget input,
 * extension data and layout component. The other readers end up in setPropsWithOptions here, which
 * passes one set of common options through the apply helpers in a fixed order. Each option is
 * optional, and one that is absent leaves the node as its creation or an earlier reader step left
 * it.
 */
#include "pf/loader/NodeReader.h"

#include "pf/graphics/Sprite.h"
#include "pf/loader/ComExtensionData.h"
#include "pf/ui/LayoutComponent.h"
#include "pf/ui/Widget.h"

namespace pf {
namespace {

void applyGeometry(Node* node, const LayoutCommonOptions& c) {
    // These conditions test whether an option is present, not its value: visible = false passes
    // the test below and calls setVisible(false).
    if (c.ignoreAnchor) node->ignoreAnchorPointForPosition(*c.ignoreAnchor);
    if (c.anchor) node->setAnchorPoint(*c.anchor);
    if (c.size) node->setContentSize(*c.size);
    if (c.position) node->setPosition(*c.position);
    if (c.scale) node->setScale(c.scale->x, c.scale->y);
    if (c.rotation) node->setRotation(*c.rotation);
    if (c.visible) node->setVisible(*c.visible);
}

void applyLook(Node* node, const LayoutCommonOptions& c) {
    if (c.cascadeOpacity) node->setCascadeOpacityEnabled(*c.cascadeOpacity);
    if (c.cascadeColor) node->setCascadeColorEnabled(*c.cascadeColor);
    if (c.opacity) node->setOpacity(*c.opacity);
    if (c.color) node->setColor(*c.color);
    // Flipping needs a sprite to act on, so the casts below are skipped when neither flip is
    // given.
    if (!c.flipX && !c.flipY) return;
    auto* sprite = dynamic_cast<Sprite*>(node);
    // A widget is flipped through its virtual renderer. When that renderer is not a Sprite the
    // cast gives null and the flips are skipped.
    if (auto* widget = dynamic_cast<ui::Widget*>(node))
        sprite = dynamic_cast<Sprite*>(widget->getVirtualRenderer());
    if (!sprite) return;
    if (c.flipX) sprite->setFlippedX(*c.flipX);
    if (c.flipY) sprite->setFlippedY(*c.flipY);
}

void applyWidgetKeys(Node* node, const LayoutCommonOptions& c) {
    auto* widget = dynamic_cast<ui::Widget*>(node);
    // Touch, enabled and callback options have no effect on a node that is not a widget.
    if (!widget) return;
    if (c.touchEnabled) widget->setTouchEnabled(*c.touchEnabled);
    if (c.enabled) widget->setEnabled(*c.enabled);
    if (c.callback) {
        widget->setCallbackType(c.callback->type);
        widget->setCallbackName(c.callback->name);
    }
}

void applyExtensionData(Node* node, const LayoutCommonOptions& c) {
    // Returns before bindTo, so a node with neither value is not given extension data here.
    if (!c.actionTag && !c.customProperty) return;
    ComExtensionData* data = ComExtensionData::bindTo(node);
    if (c.actionTag) data->setActionTag(*c.actionTag);
    if (c.customProperty) data->setCustomProperty(*c.customProperty);
}

void applyLayoutComponent(Node* node, const LayoutCommonOptions& c) {
    if (!c.layout) return;
    const LayoutComponentOptions& o = *c.layout;
    ui::LayoutComponent* component = ui::LayoutComponent::bindLayoutComponent(node);
    if (o.percentPosition) component->setPercentPosition(*o.percentPosition);
    if (o.percentSize) component->setPercentSize(*o.percentSize);
    if (o.usePercentPosition) component->setUsePercentPosition(*o.usePercentPosition);
    if (o.usePercentSize) component->setUsePercentSize(*o.usePercentSize);
    if (o.stretchWidth) component->setStretchWidthEnabled(*o.stretchWidth);
    if (o.stretchHeight) component->setStretchHeightEnabled(*o.stretchHeight);
    if (o.centerHorizontal) component->setCenterHorizontal(*o.centerHorizontal);
    if (o.centerVertical) component->setCenterVertical(*o.centerVertical);
    // Margins are set together, so a side the layout leaves out passes back the component's
    // current value. With only leftMargin = 10, the left becomes 10 and the other three keep what
    // they had.
    component->setMargins(o.leftMargin.value_or(component->getLeftMargin()),
                          o.rightMargin.value_or(component->getRightMargin()),
                          o.topMargin.value_or(component->getTopMargin()),
                          o.bottomMargin.value_or(component->getBottomMargin()));
    // Giving a margin also pins that side, even when the margin is 0. Pins are only switched on
    // here, so an absent margin does not unpin a side.
    if (o.leftMargin) component->setPinLeft(true);
    if (o.rightMargin) component->setPinRight(true);
    if (o.topMargin) component->setPinTop(true);
    if (o.bottomMargin) component->setPinBottom(true);
}

}  // namespace

// Created on first use, with initialisation guarded by the language, and shared by later callers.
NodeReader* NodeReader::getInstance() {
    static NodeReader* instance = new NodeReader;
    return instance;
}

Node* NodeReader::createNodeWithOptions(const LayoutNode& options) {
    return createAndSet(Node::create(), options);
}

void NodeReader::setPropsWithOptions(Node* node, const LayoutNode& options) {
    // Specialised readers cast the node and skip their part when it is null, then call this
    // method, so the null check here ends the chain for them too.
    if (!node) return;
    const LayoutCommonOptions& c = options.getCommon();
    if (c.name) node->setName(*c.name);
    if (c.tag) node->setTag(*c.tag);
    if (c.z) node->setLocalZOrder(*c.z);
    applyGeometry(node, c);
    applyLook(node, c);
    applyWidgetKeys(node, c);
    applyExtensionData(node, c);
    // Comes last, when the node's explicit size and position have already been set.
    applyLayoutComponent(node, c);
}

}  // namespace pf
