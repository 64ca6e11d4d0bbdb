/*
 * Creates a plain popup whose layout needs no named click handlers.
 */
#include "Game/Popup/RemoveGameInfo.h"

RemoveGameInfo* RemoveGameInfo::create() { return pf::createAutoreleased<RemoveGameInfo>(); }

pf::ui::Widget::ClickCallback RemoveGameInfo::onLocateClickCallback(const std::string& /*name*/) {
    return {};
}
