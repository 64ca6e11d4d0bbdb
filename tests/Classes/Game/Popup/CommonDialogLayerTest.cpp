/*
 * Exercises the message dialog from opening to closing. ShowDialog loads the packaged layout onto
 * the running scene and enters it in the popup stack, setDialogInfo fills texts, buttons and
 * callbacks, and a tap runs the matching callback first and then closes the dialog. The tests
 * check the result through the recorded presses, the list of open dialogs and the stack. Later
 * ones cover callbacks that open or close dialogs, the order against the busy indicator, and
 * layouts lacking widgets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Game/Scene/SceneFixture.h"
#include "Game/Popup/ActivityIndicator.h"
#include "Game/Popup/CommonDialogLayer.h"
#include "Game/Popup/SwallowTouchEventLayer.h"
#include "pf/event/TouchInjector.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/scene/Director.h"
#include "pf/scene/Scene.h"
#include "pf/ui/Button.h"
#include "pf/ui/ImageView.h"
#include "pf/ui/Text.h"
#include "support/TestEnvironment.h"

namespace {

// One recorded button press, in the form the dialog hands it to a callback.
struct Press {
    pf::ui::Button* button;
    CommonDialogLayer::DialogButton which;
};

// A running scene with the game's readers registered; dialogs come from the packaged
// "CommonDialog.csb".
class CommonDialogLayerTest : public SceneFixture {
protected:
    // A recording callback.
    CommonDialogLayer::DialogCallback recorder() {
        // Callbacks made here share one list, so a test can give the same recorder to both buttons
        // and tell them apart by `which`. They hold the fixture and must not run after it.
        return [this](pf::ui::Button* button, CommonDialogLayer::DialogButton which) {
            presses_.push_back({button, which});
        };
    }

    std::vector<Press> presses_;
};

}  // namespace

TEST_F(CommonDialogLayerTest, ShowDialogOpensTheLayoutOnTheRunningSceneWithEmptyTexts) {
    CommonDialogLayer* dialog = ShowDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), scene_);
    EXPECT_TRUE(UIStackManager::getInstance()->hasUILayer(dialog));
    ASSERT_NE(dialog->getMessageText(), nullptr);
    ASSERT_NE(dialog->getTitleText(), nullptr);
    ASSERT_NE(dialog->getConfirmButton(), nullptr);
    ASSERT_NE(dialog->getCancelButton(), nullptr);
    ASSERT_NE(dialog->getBackground(), nullptr);
    // The texts stay empty until setDialogInfo is called.
    EXPECT_EQ(dialog->getMessageText()->getString(), "");
    EXPECT_EQ(dialog->getTitleText()->getString(), "");
    // The cancel button must stretch and keep a given size, since the two-button form later gives
    // it the confirm button's size and pictures.
    EXPECT_TRUE(dialog->getCancelButton()->isScale9Enabled());
    EXPECT_FALSE(dialog->getCancelButton()->isIgnoreContentAdaptWithSize());
    EXPECT_FALSE(pf::LogRecorder::contains("has no widget"));
}

TEST_F(CommonDialogLayerTest, TwoTextFormShowsTheTextsAndOneOkButtonThatCloses) {
    CommonDialogLayer* dialog = ShowDialog();
    ASSERT_NE(dialog, nullptr);
    // Returns the dialog itself, so calls can be chained.
    EXPECT_EQ(dialog->setDialogInfo("Something went wrong", "Oops"), dialog);
    EXPECT_EQ(dialog->getMessageText()->getString(), "Something went wrong");
    // The title is upper-cased, while the message is shown as given.
    EXPECT_EQ(dialog->getTitleText()->getString(), "OOPS");
    pf::ui::Button* confirm = dialog->getConfirmButton();
    EXPECT_TRUE(confirm->isVisible());
    EXPECT_EQ(confirm->getTitleText(), "OK");
    // Without a cancel title the cancel button gets neither text nor picture, so only OK can be
    // seen.
    EXPECT_EQ(dialog->getCancelButton()->getTitleText(), "");
    EXPECT_EQ(dialog->getCancelButton()->getNormalFile().file, "");

    step(21);
    // Closing removes the dialog from its parent, which may hold the last reference; the extra one
    // keeps the pointer valid for the checks below and is given back at the end.
    dialog->retain();
    tapOn(confirm);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_TRUE(openDialogs().empty());
    EXPECT_FALSE(UIStackManager::getInstance()->hasUILayer(dialog));
    dialog->release();
}

TEST_F(CommonDialogLayerTest, ConfirmRunsItsCallbackWithTheButtonThenCloses) {
    CommonDialogLayer* dialog = ShowDialog();
    ASSERT_NE(dialog, nullptr);
    pf::ui::Button* confirm = dialog->getConfirmButton();
    bool stillOpenDuringCallback = false;
    dialog->setDialogInfo("m", "t", [&](pf::ui::Button* button, CommonDialogLayer::DialogButton which) {
        presses_.push_back({button, which});
        // Recorded inside the callback, as the order matters: a callback may still use the dialog,
        // and the closing follows it.
        stillOpenDuringCallback = dialog->getParent() == scene_;
    });
    tapOn(confirm);
    ASSERT_EQ(presses_.size(), 1u);
    EXPECT_EQ(presses_[0].button, confirm);
    EXPECT_EQ(presses_[0].which, CommonDialogLayer::CONFIRM_BUTTON);
    EXPECT_TRUE(stillOpenDuringCallback);
    EXPECT_TRUE(openDialogs().empty());
}

TEST_F(CommonDialogLayerTest, TwoButtonsStandSymmetricallyFortyApartWithTheConfirmLook) {
    CommonDialogLayer* dialog = ShowDialog();
    ASSERT_NE(dialog, nullptr);
    pf::ui::Button* confirm = dialog->getConfirmButton();
    pf::ui::Button* cancel = dialog->getCancelButton();
    // Read before the two-button form moves the confirm button, whose place in the layout is the
    // centre of the pair.
    const float x0 = confirm->getPositionX();
    const float y0 = confirm->getPositionY();
    const float w = confirm->getContentSize().width;
    ASSERT_GT(w, 0);

    dialog->setDialogInfo("m", "t", recorder(), recorder(), "YES", "NO");
    EXPECT_EQ(confirm->getTitleText(), "YES");
    EXPECT_EQ(cancel->getTitleText(), "NO");
    // Each button moves half a width plus 20 from the centre. With a width of 200 they stand at x0
    // - 120 and x0 + 120, and 240 less one width leaves the gap of 40.
    EXPECT_FLOAT_EQ(confirm->getPositionX(), x0 - w / 2 - 20);
    EXPECT_FLOAT_EQ(cancel->getPositionX(), x0 + w / 2 + 20);
    EXPECT_FLOAT_EQ(cancel->getPositionY(), y0);
    EXPECT_FLOAT_EQ(cancel->getPositionX() - confirm->getPositionX() - w, 40);
    // The cancel button takes over size and pictures from the confirm button, so the pair looks
    // alike whatever the layout gave it.
    EXPECT_EQ(cancel->getContentSize(), confirm->getContentSize());
    EXPECT_EQ(cancel->getNormalFile().file, confirm->getNormalFile().file);
    EXPECT_EQ(cancel->getPressedFile().file, confirm->getPressedFile().file);
    EXPECT_EQ(cancel->getDisabledFile().file, confirm->getDisabledFile().file);
    EXPECT_EQ(cancel->getNormalFile().type, confirm->getNormalFile().type);

    // Asking again keeps the pair about the same place.
    dialog->setDialogInfo("m", "t", recorder(), recorder(), "YES", "NO");
    // The offset is taken from the original place, not the current one; with a width of 200 a
    // repeated shift would put the confirm button at x0 - 240.
    EXPECT_FLOAT_EQ(confirm->getPositionX(), x0 - w / 2 - 20);
    EXPECT_FLOAT_EQ(cancel->getPositionX(), x0 + w / 2 + 20);

    tapOn(cancel);
    // Both buttons have a recorder, so a single entry also shows that the confirm callback did not
    // run.
    ASSERT_EQ(presses_.size(), 1u);
    EXPECT_EQ(presses_[0].button, cancel);
    EXPECT_EQ(presses_[0].which, CommonDialogLayer::CANCEL_BUTTON);
    EXPECT_TRUE(openDialogs().empty());
}

TEST_F(CommonDialogLayerTest, ConfirmOfTheTwoButtonFormRunsOnlyTheConfirmCallback) {
    CommonDialogLayer* dialog = ShowDialog();
    ASSERT_NE(dialog, nullptr);
    int cancels = 0;
    dialog->setDialogInfo(
        "m", "t", recorder(), [&](pf::ui::Button*, CommonDialogLayer::DialogButton) { ++cancels; }, "YES",
        "NO");
    tapOn(dialog->getConfirmButton());
    ASSERT_EQ(presses_.size(), 1u);
    EXPECT_EQ(presses_[0].which, CommonDialogLayer::CONFIRM_BUTTON);
    EXPECT_EQ(cancels, 0);
}

TEST_F(CommonDialogLayerTest, EmptyConfirmAndCancelTitlesHideTheConfirmButton) {
    CommonDialogLayer* dialog = ShowDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->setDialogInfo("m", "t", nullptr, nullptr, "", "");
    EXPECT_FALSE(dialog->getConfirmButton()->isVisible());
    // A tap where the hidden button stands does nothing, which shows in the dialog staying open,
    // as there is no callback to record it.
    tapOn(dialog->getConfirmButton());
    EXPECT_EQ(openDialogs().size(), 1u);
}

TEST_F(CommonDialogLayerTest, FormsFillTheLocalisedOkAndTheGivenCallbacks) {
    struct Case {
        const char* name;
        // Calls one of the shorter forms of setDialogInfo on the dialog it is given.
        std::function<void(CommonDialogLayer*)> fill;
        std::size_t confirmPresses;
    };
    const std::vector<Case> cases = {
        {"two", [](CommonDialogLayer* d) { d->setDialogInfo("m", "t"); }, 0},
        {"three", [this](CommonDialogLayer* d) { d->setDialogInfo("m", "t", recorder()); }, 1},
        {"four", [this](CommonDialogLayer* d) { d->setDialogInfo("m", "t", recorder(), recorder()); }, 1},
    };
    for (const Case& c : cases) {
        // The list is shared by the cases, so each starts empty; the tap that ends a case also
        // closes its dialog before the next opens.
        presses_.clear();
        CommonDialogLayer* dialog = ShowDialog();
        ASSERT_NE(dialog, nullptr) << c.name;
        c.fill(dialog);
        EXPECT_EQ(dialog->getConfirmButton()->getTitleText(), "OK") << c.name;
        EXPECT_TRUE(dialog->getConfirmButton()->isVisible()) << c.name;
        EXPECT_EQ(dialog->getCancelButton()->getTitleText(), "") << c.name;
        tapOn(dialog->getConfirmButton());
        // The form without a callback records nothing but still closes on the tap.
        EXPECT_EQ(presses_.size(), c.confirmPresses) << c.name;
        EXPECT_TRUE(openDialogs().empty()) << c.name;
    }
}

TEST_F(CommonDialogLayerTest, TitleIsUpperCasedInAsciiOnly) {
    CommonDialogLayer* dialog = ShowDialog();
    ASSERT_NE(dialog, nullptr);
    // The bytes C3 A9 are the UTF-8 form of an accented e. Upper-casing only a to z leaves both
    // untouched, where changing single bytes above ASCII could break the character.
    dialog->setDialogInfo("message stays as is", "Connection lost caf\xC3\xA9 9");
    EXPECT_EQ(dialog->getTitleText()->getString(), "CONNECTION LOST CAF\xC3\xA9 9");
    EXPECT_EQ(dialog->getMessageText()->getString(), "message stays as is");
}

TEST_F(CommonDialogLayerTest, SettingInfoAgainReplacesTextsAndCallbacks) {
    CommonDialogLayer* dialog = ShowDialog();
    ASSERT_NE(dialog, nullptr);
    int first = 0;
    dialog->setDialogInfo("one", "a", [&](pf::ui::Button*, CommonDialogLayer::DialogButton) { ++first; });
    dialog->setDialogInfo("two", "b", recorder());
    EXPECT_EQ(dialog->getMessageText()->getString(), "two");
    EXPECT_EQ(dialog->getTitleText()->getString(), "B");
    tapOn(dialog->getConfirmButton());
    // The second call replaces the first callback instead of adding to it, so one tap gives one
    // press.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(presses_.size(), 1u);
}

TEST_F(CommonDialogLayerTest, ACallbackOpeningAnotherDialogPassesTheDimmingOn) {
    CommonDialogLayer* first = ShowDialog();
    ASSERT_NE(first, nullptr);
    CommonDialogLayer* second = nullptr;
    first->setDialogInfo("first", "t", [&](pf::ui::Button*, CommonDialogLayer::DialogButton) {
        // Opened while the first dialog is still up, because the first closes only after its
        // callback returns.
        second = ShowDialog();
        if (second) second->setDialogInfo("second", "t");
    });
    tapOn(first->getConfirmButton());
    ASSERT_NE(second, nullptr);
    const std::vector<CommonDialogLayer*> open = openDialogs();
    ASSERT_EQ(open.size(), 1u);
    // Closing the first must take out that dialog and not whichever is on top, which is the second
    // by now.
    EXPECT_EQ(open[0], second);
    EXPECT_EQ(second->getMessageText()->getString(), "second");
    EXPECT_EQ(UIStackManager::getInstance()->getStack(), std::vector<PopupUILayer*>{second});
    // The dimming has to end up behind the remaining dialog at its full 210 and not vanish with
    // the first.
    EXPECT_EQ(second->getBackTouchLayer()->getBackgroundAlpha(), 210);
}

TEST_F(CommonDialogLayerTest, ACallbackThatClosesTheDialogItselfIsHarmless) {
    CommonDialogLayer* dialog = ShowDialog();
    ASSERT_NE(dialog, nullptr);
    // The dialog is already gone when the confirm press comes to its own closing, so that second
    // removal must do nothing.
    dialog->setDialogInfo(
        "m", "t", [dialog](pf::ui::Button*, CommonDialogLayer::DialogButton) { dialog->removeDialog(); });
    tapOn(dialog->getConfirmButton());
    EXPECT_TRUE(openDialogs().empty());
    EXPECT_TRUE(UIStackManager::getInstance()->getStack().empty());
    // Runs one more frame after the double removal, so work put off until then is covered as well.
    step();
}

TEST_F(CommonDialogLayerTest, HideCloseButtonHidesTheCancelButton) {
    CommonDialogLayer* dialog = ShowDialog();
    ASSERT_NE(dialog, nullptr);
    // With neither a cancel title nor a cancel callback the single confirm button stays in use.
    dialog->setDialogInfo("m", "t", recorder(), nullptr, "RECONNECT", "");
    dialog->hideCloseButton();
    EXPECT_FALSE(dialog->getCancelButton()->isVisible());
    EXPECT_TRUE(dialog->getConfirmButton()->isVisible());
}

TEST_F(CommonDialogLayerTest, FontsAndBackgroundChildren) {
    CommonDialogLayer* dialog = ShowDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->setButtonFont(CommonDialogLayer::CANCEL_BUTTON, "fonts/cancel.ttf");
    // A font file and a plain font name are both passed on unchanged.
    dialog->setButtonFont(CommonDialogLayer::CONFIRM_BUTTON, "Helvetica");
    EXPECT_EQ(dialog->getCancelButton()->getTitleFontName(), "fonts/cancel.ttf");
    EXPECT_EQ(dialog->getConfirmButton()->getTitleFontName(), "Helvetica");
    auto* extra = pf::Node::create();
    dialog->addChildToBG(extra);
    EXPECT_EQ(extra->getParent(), dialog->getBackground());
}

TEST_F(CommonDialogLayerTest, ADialogAtZ10000StaysUsableOverTheBusyIndicator) {
    // The indicator is one shared object, so shares left by an earlier test are cleared before
    // this one counts on its state.
    ActivityIndicator::getInstance()->resetForTests();
    ActivityIndicator::getInstance()->showHud(true);
    // One above the indicator's 9999, so the dialog gets the touch before the indicator can
    // swallow it.
    CommonDialogLayer* dialog = ShowDialog(ActivityIndicator::kZOrder + 1);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), 10000);
    dialog->setDialogInfo("lost", "CONNECTION LOST", recorder(), nullptr, "RECONNECT", "");
    dialog->hideCloseButton();
    tapOn(dialog->getConfirmButton());
    EXPECT_EQ(presses_.size(), 1u);
    // Closing the dialog does not give back the indicator's share.
    EXPECT_TRUE(ActivityIndicator::getInstance()->isShowing());
}

TEST_F(CommonDialogLayerTest, ADialogUnderTheBusyIndicatorGetsNoTouch) {
    ActivityIndicator::getInstance()->resetForTests();
    CommonDialogLayer* dialog = ShowDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->setDialogInfo("m", "t", recorder());
    // Shown after the dialog and above its default z, so the tap stops at the indicator and the
    // dialog stays open.
    ActivityIndicator::getInstance()->showHud(false);
    tapOn(dialog->getConfirmButton());
    EXPECT_TRUE(presses_.empty());
    EXPECT_EQ(openDialogs().size(), 1u);
}

TEST_F(CommonDialogLayerTest, WithoutARunningSceneShowDialogGivesNull) {
    pf::Director::getInstance()->resetForTests();
    EXPECT_EQ(ShowDialog(), nullptr);
    step();
}

TEST_F(CommonDialogLayerTest, MissingWidgetsAreLoggedAndSkipped) {
    pf::test::TempDir dir;
    // The only child bears the message's name but is a Sprite, so a lookup has to check the type
    // as well as the name; the other widgets are absent altogether.
    dir.write("Bare.csb", R"({ "layout": 1, "root": { "kind": "Layer", "class": "CommonDialogLayer",
        "size": [1136, 640], "children": [ { "kind": "Sprite", "name": "_message" } ] } })");
    auto* dialog = dynamic_cast<CommonDialogLayer*>(
        pf::LayoutLoader::createNode(dir.path() + "Bare.csb", csbNodeLoadCallback));
    ASSERT_NE(dialog, nullptr);
    // ShowDialog opens the packaged layout, so for this one the steps of placing, initialising and
    // showing are done by hand, in this order.
    dialog->setAnchorAndPositionCenterForceLayout();
    dialog->initAfterCreateNode();
    dialog->showUI(true);
    for (const char* name : {"_confirmButton", "_cancelButton", "_message", "_bg"})
        EXPECT_TRUE(pf::LogRecorder::contains(std::string("has no widget ") + name)) << name;
    // A layout without a title is accepted silently, unlike the four widgets above.
    EXPECT_FALSE(pf::LogRecorder::contains("has no widget _title"));

    // From here each call meets null widgets and must pass over them; the two-button form comes
    // first because it would place and copy both buttons.
    dialog->setDialogInfo("m", "t", recorder(), recorder(), "A", "B");
    dialog->setDialogInfo("m", "t");
    dialog->setButtonFont(CommonDialogLayer::CANCEL_BUTTON, "f");
    dialog->hideCloseButton();
    auto* extra = pf::Node::create();
    dialog->addChildToBG(extra);
    // Without a background the child is not attached anywhere else instead.
    EXPECT_EQ(extra->getParent(), nullptr);
    // Closing does not depend on the widgets, so even this bare dialog leaves the list of open
    // ones.
    dialog->removeDialog();
    EXPECT_TRUE(openDialogs().empty());
    step();
}

TEST_F(CommonDialogLayerTest, TheLayoutBindsNoCallbackByName) {
    CommonDialogLayer* dialog = ShowDialog();
    ASSERT_NE(dialog, nullptr);
    // An empty function converts to false, so each of these names, the empty one included, finds
    // no handler: the buttons get their callbacks from setDialogInfo and not from names in the
    // layout.
    for (const char* name : {"confirm", "confirmButtonButtonPressed", ""})
        EXPECT_FALSE(static_cast<bool>(dialog->onLocateClickCallback(name))) << name;
}
