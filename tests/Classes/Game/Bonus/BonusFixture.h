#pragma once
// Fixture of the bonus tests: machine 1 entered as in the reel layer tests, with every
// NOTIFICATION_LITTLEGAME_FINISHED total recorded in reported_.

#include <vector>

#include "Classes/Game/Reel/GameLayerFixture.h"
#include "pf/event/EventCustom.h"

class BonusFixture : public GameLayerFixture {
protected:
    void SetUp() override {
        GameLayerFixture::SetUp();
        listeners_.push_back(pf::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            NOTIFICATION_LITTLEGAME_FINISHED, [this](pf::EventCustom* event) {
                reported_.push_back(*static_cast<const long long*>(event->getUserData()));
            }));
    }

    std::vector<long long> reported_;
};
