/*
 * Wires the rate button and records that the prompt was shown. A press opens the store and marks
 * the rating before the prompt closes.
 */
#include "Game/Popup/RateUsLayer.h"

#include <typeinfo>

#include "Game/Widget/TaggedWidget.h"
#include "Model/RateUsRecord.h"
#include "Utils/WidgetUtils.h"
#include "pf/ui/Button.h"

namespace {

constexpr int kRateButtonTag = 125;

}  // namespace

RateUsLayer* RateUsLayer::create() { return pf::createAutoreleased<RateUsLayer>(); }

std::string RateUsLayer::getDescription() const { return parseClassName(typeid(*this).name()); }

pf::ui::Widget::ClickCallback RateUsLayer::onLocateClickCallback(const std::string& /*name*/) { return {}; }

void RateUsLayer::initAfterCreateNode() {
    rateButton_ = findTaggedWidget<pf::ui::Button>(this, kRateButtonTag, "RateUsLayer");
    if (rateButton_) {
        rateButton_->addClickEventListener([this](pf::Ref* sender) { rateButtonButtonPressed(sender); });
        addButtonShadow_2755_2(rateButton_);
    }
    // This stands outside the button check, so a layout without the button still counts as shown
    // today.
    rate_us::recordShownToday();
}

void RateUsLayer::rateButtonButtonPressed(pf::Ref* /*sender*/) {
    rate_us::openStoreAndMarkRated();
    // The close comes last, since it can drop the popup's last reference.
    removeUI();
}
