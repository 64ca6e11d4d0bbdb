/*
 * Turns a press on a chooser button into a spin series: the callback name gives the count, and
 * startSeries hands that count to the HUD found among the node's ancestors.
 */
#include "Game/Hud/AutoScrollTimesNode.h"

#include <map>

#include "Game/Hud/GameUILayer.h"
#include "Manager/SoundManager.h"
#include "pf/base/Log.h"
#include "pf/ui/Button.h"

namespace {

// Tags of the five buttons in the chooser's layout.
constexpr int kButtonTags[] = {22, 23, 24, 25, 148};

// Spins started by each callback name of the layout.
const std::map<std::string, int>& seriesByCallbackName() {
    static const std::map<std::string, int> series = {
        {"timesButton25", 25},
        {"timesButton50", 50},
        {"timesButton100", 100},
        {"timesButton200", 200},
        {"timesButtonUntilBonus", AutoScrollTimesNode::kUntilBonusSpins},
    };
    return series;
}

}  // namespace

AutoScrollTimesNode* AutoScrollTimesNode::create() { return pf::createAutoreleased<AutoScrollTimesNode>(); }

void AutoScrollTimesNode::initAfterCreateNode() {
    buttons_.clear();
    for (int tag : kButtonTags) {
        auto* button = dynamic_cast<pf::ui::Button*>(pf::findDescendantByTag(this, tag));
        if (!button) pf::log("AutoScrollTimesNode: no button with tag %d", tag);
        // A missing button is stored as null, so positions in buttons_ keep matching kButtonTags.
        buttons_.push_back(button);
    }
    setAllButtonEnable(false);
}

pf::ui::Widget::ClickCallback AutoScrollTimesNode::onLocateClickCallback(const std::string& name) {
    const auto found = seriesByCallbackName().find(name);
    if (found == seriesByCallbackName().end()) return {};
    // Copied so that the handler carries its own number; "timesButton50" gives a handler that
    // starts 50 spins.
    const int count = found->second;
    return [this, count](pf::Ref*) { startSeries(count); };
}

void AutoScrollTimesNode::setAllButtonEnable(bool enabled) {
    for (pf::ui::Button* button : buttons_) {
        if (button) button->setEnabled(enabled);
    }
}

void AutoScrollTimesNode::startSeries(int count) {
    SoundManager::getInstance()->playButtonPressed(0);
    GameUILayer* hud = nullptr;
    // Climbs until the first GameUILayer; the loop also ends at the root, with hud still null.
    for (pf::Node* node = getParent(); node && !hud; node = node->getParent())
        hud = dynamic_cast<GameUILayer*>(node);
    if (!hud) {
        pf::log("AutoScrollTimesNode: no machine HUD above the chooser");
        return;
    }
    // Auto mode has to be on before startGame, which reads it to pick the quick spin and the shown
    // count.
    hud->setIsAutoScroll(true);
    hud->startGame(count);
}
