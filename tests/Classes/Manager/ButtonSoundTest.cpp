// The common button sound of the shared popups, dialogs and tab bar, as the audio
// stand-in records it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Game/Scene/SceneFixture.h"
#include "Game/Popup/CommonDialogLayer.h"
#include "Game/Popup/CommonDialogLittleLayer.h"
#include "Game/Popup/PopupUILayer.h"
#include "Game/Popup/UIStackManager.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "Game/Widget/TabBar.h"
#include "Game/Widget/TabBarProtocol.h"
#include "Model/User.h"
#include "Reader/LayoutReaderRegistry.h"
#include "pf/audio/SimpleAudio.h"
#include "pf/event/TouchInjector.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/scene/Scene.h"
#include "pf/ui/Button.h"
#include "pf/ui/Layout.h"
#include "platform/FrameFixture.h"

using pf::audio::AudioCall;
using pf::audio::SimpleAudio;

namespace {

constexpr char kButtonSound[] = "Music/Common/ButtonPressed.mp3";

// The least a tab page can be: a node that does nothing when selected and reports a badge number
// of 0.
class Page : public pf::Node, public TabBarProtocol {
public:
    void tabSelected() override {}
    int getTabBadgeNumber() override { return 0; }
};

// A running scene with the game's layout readers, sound on and an empty audio record.
class ButtonSoundTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        User::getInstance()->setIsPlaySound(true);
        // Ending the audio comes before clearing the record, so anything recorded by end() is
        // wiped too.
        SimpleAudio::end();
        SimpleAudio::clearRecordedCalls();
    }
    void TearDown() override {
        // One test turns the sound off in the shared User, so it is turned on again for whatever
        // runs next.
        User::getInstance()->setIsPlaySound(true);
        SimpleAudio::end();
        SceneFixture::TearDown();
    }

    // The frames at which the common button sound started.
    static std::vector<std::uint64_t> buttonSoundFrames() {
        std::vector<std::uint64_t> frames;
        // A call counts only if it named exactly this file and the file was found; a wrong path or
        // an absent file therefore reads as no sound.
        for (const AudioCall& call : SimpleAudio::recordedCalls())
            if (call.call == "playEffect" && call.path == kButtonSound && call.found)
                frames.push_back(call.step);
        return frames;
    }
    static std::size_t soundsSoFar() { return buttonSoundFrames().size(); }
    static CommonDialogLittleLayer* openLittleBox() {
        auto* box = dynamic_cast<CommonDialogLittleLayer*>(
            pf::LayoutLoader::createNode("CommonDialogLittleLayer.csb", csbNodeLoadCallback));
        // A layout whose root is of another type gives null, which the caller asserts on.
        if (!box) return nullptr;
        box->setAnchorAndPositionCenterForceLayout();
        box->initAfterCreateNode();
        box->showUI(true);
        return box;
    }
    // A bar with two tabs inside a popup, built as the popups' layouts build it.
    static TabBar* openBarWithTwoTabs(PopupUILayer* popup) {
        TabBar* bar = TabBar::create();
        pf::ui::Layout* strip = pf::ui::Layout::create();
        strip->setName("Panel_1");
        bar->addChild(strip);
        // Three buttons for two tabs, so the bar is given one more than it needs. Their numbers
        // start at 1, and tabButton() finds them by these names.
        for (int i = 1; i <= 3; ++i) {
            pf::ui::Button* button = pf::ui::Button::create();
            button->setName("Button_" + std::to_string(i));
            strip->addChild(button);
        }
        pf::ui::Layout* area = pf::ui::Layout::create();
        area->setName("Panel_2");
        bar->addChild(area);
        bar->initAfterCreateNode();
        popup->addChild(bar);
        bar->setParentPopupUILayer(popup);
        for (const char* title : {"ONE", "TWO"}) bar->addTabNode(pf::createAutoreleased<Page>(), title);
        popup->showUI(false);
        return bar;
    }
    static pf::ui::Button* tabButton(TabBar* bar, int i) {
        return dynamic_cast<pf::ui::Button*>(pf::findDescendantByName(bar, "Button_" + std::to_string(i)));
    }
};

TEST_F(ButtonSoundTest, DialogButtonsPlayTheSoundBeforeTheirCallbackAndClosing) {
    for (bool confirm : {true, false}) {
        CommonDialogLayer* dialog = ShowDialog();
        ASSERT_NE(dialog, nullptr);
        // Stays 0 if the callback never runs, so the later comparison catches that case too.
        std::size_t heardInCallback = 0;
        auto callback = [&](pf::ui::Button*, CommonDialogLayer::DialogButton) {
            heardInCallback = soundsSoFar();
        };
        dialog->setDialogInfo("m", "t", callback, callback, "OK", "CANCEL");
        // The record runs on through both rounds, so each round measures from its own starting
        // count.
        const std::size_t before = soundsSoFar();
        step(21);
        // The tap takes the dialog off its parent, which could free it. The extra reference keeps
        // it valid for the checks up to release().
        dialog->retain();
        tapOn(confirm ? dialog->getConfirmButton() : dialog->getCancelButton());
        EXPECT_EQ(soundsSoFar(), before + 1) << confirm;
        EXPECT_EQ(buttonSoundFrames().back(), frame()) << confirm;
        // With a count of 0 before the tap, the callback must already hear 1; if the sound came
        // after the callback, it would still hear 0.
        EXPECT_EQ(heardInCallback, before + 1) << "sound first, then the callback";
        EXPECT_EQ(dialog->getParent(), nullptr);
        dialog->release();
    }
}

TEST_F(ButtonSoundTest, LittleBoxOkAndCancelBothPlayTheSound) {
    for (bool ok : {true, false}) {
        CommonDialogLittleLayer* box = openLittleBox();
        ASSERT_NE(box, nullptr);
        // No callback is passed for either button, so the closing checked below is the box's own
        // doing.
        box->setDialogInfo("Download now?", CommonDialogLittleLayer::BOTH_BUTTONS, "OK", nullptr, "CANCEL");
        const std::size_t before = soundsSoFar();
        box->retain();
        tapOn(ok ? box->getOkButton() : box->getCancelButton());
        EXPECT_EQ(soundsSoFar(), before + 1) << ok;
        EXPECT_EQ(box->getParent(), nullptr) << ok;
        box->release();
    }
}

TEST_F(ButtonSoundTest, PopupCloseButtonPlaysTheSoundAndCloses) {
    auto* popup = pf::createAutoreleased<PopupUILayer>();
    auto* close = pf::ui::Button::create();
    close->setName("CloseButton");
    // The button has neither picture nor title to take a size from, so it gets a fixed one that
    // can be tapped.
    close->ignoreContentAdaptWithSize(false);
    close->setContentSize(pf::Size(100, 50));
    // Half of 1136 by 640, the middle of the design size.
    close->setPosition(pf::Vec2(568, 320));
    popup->addChild(close);
    // The test attaches no handler to the button, so both the sound and the closing have to come
    // from the popup.
    popup->showUI(false);
    popup->retain();
    tapOn(close);
    // Comparing the whole list checks two things at once: one sound only, and in the frame of the
    // tap.
    EXPECT_EQ(buttonSoundFrames(), (std::vector<std::uint64_t>{frame()}));
    EXPECT_EQ(popup->getParent(), nullptr);
    popup->release();
}

TEST_F(ButtonSoundTest, TabClicksPlayTheSoundButProgrammaticSelectionsDoNot) {
    auto* popup = pf::createAutoreleased<PopupUILayer>();
    TabBar* bar = openBarWithTwoTabs(popup);
    step();
    EXPECT_TRUE(buttonSoundFrames().empty()) << "the first tab is selected without sound";
    bar->selectedTab(1);
    EXPECT_TRUE(buttonSoundFrames().empty());
    // The second argument separates a click from a selection made by code: true plays the sound,
    // while the call with false below leaves the count at 1.
    bar->buttonSelected(tabButton(bar, 1), true);
    EXPECT_EQ(buttonSoundFrames(), (std::vector<std::uint64_t>{frame()}));
    bar->buttonSelected(tabButton(bar, 2), false);
    EXPECT_EQ(soundsSoFar(), 1u);
}

TEST_F(ButtonSoundTest, WithSoundOffButtonsCloseSilently) {
    User::getInstance()->setIsPlaySound(false);
    CommonDialogLayer* dialog = ShowDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->setDialogInfo("m", "t");
    dialog->retain();
    tapOn(dialog->getConfirmButton());
    EXPECT_EQ(dialog->getParent(), nullptr);
    // Looks for effects of any path, not just the button sound, so with the setting off no effect
    // may even be asked for.
    for (const AudioCall& call : SimpleAudio::recordedCalls()) EXPECT_NE(call.call, "playEffect");
    dialog->release();
}

}  // namespace
