/*
 * Decides between counting and setting by parsing the number back from the widget's own text, so
 * no earlier prize is stored.
 */
#include "Game/Action/PrizeText.h"

#include "Game/Action/ChangeNumberAction.h"
#include "Utils/StringUtil.h"
#include "pf/ui/Text.h"

void showPrizeText(pf::ui::Text* text, long long prize, bool animate) {
    if (!text) return;
    // Must precede the reading below: stopping a running count writes its final amount, so the
    // comparison does not use a half-counted number.
    text->stopAllActions();
    const unsigned long long target = prize < 0 ? 0 : static_cast<unsigned long long>(prize);
    const unsigned long long shown = EuropeStringToNum(text->getString());
    if (animate && target > shown) {
        text->runAction(ChangeNumberAction::create(kPrizeCountSeconds, static_cast<long long>(target),
                                                   static_cast<long long>(shown), true));
        return;
    }
    text->setString(ToEuropeNumberString(target));
}
