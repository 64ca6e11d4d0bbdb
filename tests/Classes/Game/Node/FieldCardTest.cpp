// The room card: its range text and pictures by room, and what a press does for the
// player's gold against the room's bounds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Net/HttpFixture.h"
#include "Game/Node/FieldCard.h"
#include "Model/User.h"
#include "Utils/Language.h"
#include "Utils/Notifications.h"
#include "pf/event/EventCustom.h"
#include "pf/event/EventDispatcher.h"
#include "pf/graphics/Sprite.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/ui/Button.h"
#include "pf/ui/Text.h"

namespace {

// Builds cards on the fixture's scene and collects in selected_ the room ids that presses
// announce, so a test can tell a selection from a refusal.
class FieldCardTest : public HttpFixture {
protected:
    void SetUp() override {
        HttpFixture::SetUp();
        // The event carries a pointer to a std::string as untyped user data. The listener copies
        // the text at once, so selected_ does not depend on how long the sender keeps it.
        pf::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            NOTIFICATION_SELECT_SCENE, [this](pf::EventCustom* event) {
                selected_.push_back(*static_cast<std::string*>(event->getUserData()));
            });
    }
    void TearDown() override {
        // The listener captures this, so it has to leave the dispatcher before the fixture object
        // is gone. The call removes the listeners by event name, not just the one added in SetUp.
        pf::Director::getInstance()->getEventDispatcher()->removeCustomEventListeners(
            NOTIFICATION_SELECT_SCENE);
        HttpFixture::TearDown();
    }
    // Loads a card from its layout, runs its init step, attaches it and then gives it the room,
    // which sets the text and picture that the tests read. Every card gets the same position, so a
    // test that taps has to remove the previous card first. A failed load is reported and returns
    // nullptr.
    FieldCard* cardFor(const std::string& id, int minGold, int maxGold) {
        auto* card =
            dynamic_cast<FieldCard*>(pf::LayoutLoader::createNode("FieldCard.csb", csbNodeLoadCallback));
        EXPECT_NE(card, nullptr);
        if (!card) return nullptr;
        card->initAfterCreateNode();
        card->setPosition(pf::Vec2(568, 320));
        scene_->addChild(card);
        FieldConfig room;
        room.fieldId = id;
        room.minGold = minGold;
        room.maxGold = maxGold;
        card->setData(room);
        return card;
    }
    static std::string rangeOf(FieldCard* card) {
        return dynamic_cast<pf::ui::Text*>(pf::findDescendantByTag(card, FieldCard::kRangeTextTag))
            ->getString();
    }
    static pf::ui::Button* face(FieldCard* card) {
        return dynamic_cast<pf::ui::Button*>(pf::findDescendantByTag(card, FieldCard::kCardButtonTag));
    }
    // Reads the last entry of the open dialogs, or an empty string when there is none, so a
    // missing dialog fails the comparison with an expected message and does not crash.
    std::string lastMessage() const {
        const std::vector<CommonDialogLayer*> dialogs = openDialogs();
        return dialogs.empty() ? "" : dialogs.back()->getMessageText()->getString();
    }

    std::vector<std::string> selected_;
};

// Amounts above 1000 are cut to whole thousands, not rounded: 1999 and 1001 both read "1k" and
// 999999 reads "999k". Exactly 1000 is still written out, as the second case shows.
TEST_F(FieldCardTest, TheRangeShowsThousandsAsKAndNoUpperBoundAsInfinite) {
    struct Case {
        int minGold, maxGold;
        const char* range;
    };
    const Case cases[] = {
        {500, 20000, "500 - 20k"},
        {1500, 1000, "1k - 1000"},
        {1999, 1001, "1k - 1k"},
        {0, 999999, "0 - 999k"},
    };
    for (const Case& c : cases) EXPECT_EQ(rangeOf(cardFor("2", c.minGold, c.maxGold)), c.range);

    // An upper bound of 0 stands for no limit. Such a card shows the language's "infinite" text
    // and has both texts 30 units further left, measured against a bounded card so that the test
    // does not depend on the layout's own coordinates.
    FieldCard* bounded = cardFor("2", 500, 20000);
    FieldCard* open = cardFor("2", 500, 0);
    EXPECT_EQ(rangeOf(open), "500 - " + Language::sharedLanguage()->getStringByKey("infinite"));
    for (int tag : {FieldCard::kRangeTextTag, FieldCard::kOtherTextTag})
        EXPECT_FLOAT_EQ(pf::findDescendantByTag(open, tag)->getPositionX(),
                        pf::findDescendantByTag(bounded, tag)->getPositionX() - 30)
            << tag;
}

TEST_F(FieldCardTest, EachKnownRoomShowsItsPicturesAndOthersKeepTheLayouts) {
    struct Case {
        const char* id;
        const char* button;
    };
    const Case cases[] = {{"1", "FieldCard/011.png"},  {"2", "FieldCard/012.png"},
                          {"3", "FieldCard/013.png"},  {"4", "FieldCard/010.png"},
                          {"5", "FieldCard/card.png"}, {"x", "FieldCard/card.png"}};
    // Rooms "1" to "4" get a picture of their own. "5" and the non-numeric "x" fall through to
    // "FieldCard/card.png", so an unknown id is harmless.
    for (const Case& c : cases) EXPECT_EQ(face(cardFor(c.id, 0, 0))->getNormalFile().file, c.button) << c.id;
}

TEST_F(FieldCardTest, APressSelectsTheRoomOnlyWithinItsBounds) {
    struct Case {
        unsigned long long gold;
        int minGold, maxGold;
        const char* message;  // nullptr: the room is selected
    };
    const char* over = "Your coin over the limit, please go to the senior field, bet higher, win higher!";
    const char* under = "Your coin is not enough, please buy more coin in shop.";
    // Both bounds are inclusive: 20000 and 500 pass, while 20001 and 499 are refused with
    // different messages. The last case has more gold than 32 bits can hold and an upper bound of
    // 0, so it would fail if the gold were narrowed or the 0 taken as a real limit.
    const Case cases[] = {
        {20000, 500, 20000, nullptr}, {20001, 500, 20000, over},        {500, 500, 20000, nullptr},
        {499, 500, 20000, under},     {5000000000ULL, 500, 0, nullptr},
    };
    for (const Case& c : cases) {
        selected_.clear();
        User::getInstance()->setGold(c.gold);
        FieldCard* card = cardFor("3", c.minGold, c.maxGold);
        tapOn(face(card));
        step();
        if (c.message) {
            EXPECT_EQ(lastMessage(), c.message) << c.gold;
            EXPECT_TRUE(selected_.empty()) << c.gold;
        } else {
            EXPECT_EQ(selected_, std::vector<std::string>{"3"}) << c.gold;
        }
        // Dialogs and card are cleared before the next case, since lastMessage reads the last open
        // dialog and the next card sits at the same spot as this one.
        for (CommonDialogLayer* dialog : openDialogs()) dialog->removeDialog();
        card->removeFromParent();
        step();
    }
    // The gold is still 5000000000 from the last case and the bounds 0 and 0 admit it, so the
    // press is ignored because of the touch switch and not because of the range.
    FieldCard* card = cardFor("3", 0, 0);
    card->setCardTouchEnable(false);
    selected_.clear();
    tapOn(face(card));
    step();
    EXPECT_TRUE(selected_.empty());
}

}  // namespace
