// The play-script driver run in-process against a launched game.

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "Game/Popup/CommonDialogLayer.h"
#include "GameApplication.h"
#include "Net/ServerAddress.h"
#include "PlayDriver.h"
#include "pf/base/Config.h"
#include "pf/base/Log.h"
#include "pf/base/Trace.h"
#include "pf/event/EventDispatcher.h"
#include "pf/files/FileUtils.h"
#include "pf/scene/Director.h"
#include "pf/scene/Scene.h"
#include "pf/ui/Button.h"
#include "support/LoopbackServer.h"
#include "support/TestEnvironment.h"

namespace {

// Launches the game inside the test process against a loopback server. The director, the file
// search paths and the base URL are process-wide, so SetUp and TearDown both put them into a known
// state; otherwise one test's scene or server would leak into the next.
class PlayDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The login scene asks for the global values on entry: answer them (the packaged
        // machine as default), so no connection or package dialog covers the screen.
        server_.setReply("/api/global",
                         {200, R"({"errorcode":0,"value":{"GlobalValues":{"DefuleGameID":"28=-1"}}})"});
        // The old address is kept for TearDown. The new one must be set before the launch, because
        // the login scene sends its request on entry.
        savedBase_ = getBaseURL();
        setBaseURL(server_.baseUrl());
        pf::Director::getInstance()->resetForTests();
        pf::FileUtils::getInstance()->setSearchPaths({pf::config().resourceRoot});
        // Empties the recorded log, so that the contains() checks of a test see only lines written
        // from its own launch on.
        pf::LogRecorder::clear();
        // Comes last: the reply, the address and the search paths must all be in place when the
        // first scene starts.
        ASSERT_TRUE(app_.run());
    }
    void TearDown() override {
        // The login scene's request in flight is delivered and freed before the reset drops it.
        for (int i = 0; i < 2; ++i) pf::Director::getInstance()->step(1.0f / 60);
        pf::Director::getInstance()->resetForTests();
        pf::FileUtils::getInstance()->setSearchPaths({pf::config().resourceRoot});
        // Without this, later code in the process would keep calling a server that is gone once
        // the fixture is destroyed.
        setBaseURL(savedBase_);
    }

    // Runs `script` to its end or failure, stepping frames in between (at most `frames`).
    PlayDriver::Status play(const std::string& script, std::string& error, int frames = 1200) {
        auto commands = PlayScript::parse(script, error);
        if (!commands) return PlayDriver::Status::Failed;
        PlayDriver driver(std::move(*commands));
        for (int i = 0; i < frames; ++i) {
            // The driver advances before the frame is stepped, so a script that needs no waiting
            // finishes without any frame passing.
            const PlayDriver::Status status = driver.advance();
            if (status != PlayDriver::Status::Running) {
                error = driver.error();
                return status;
            }
            pf::Director::getInstance()->step(1.0f / 60);
        }
        // The frame limit ran out first. The default of 1200 frames is 20 s of game time at 60
        // frames a second, twice the 10 s after which a single wait fails, so one wait fails by
        // itself before this is reached.
        return PlayDriver::Status::Running;
    }

    // Members are destroyed in reverse order, so the server outlives the application that talks to
    // it.
    pf::test::LoopbackServer server_;
    std::string savedBase_;
    GameApplication app_;
};

TEST_F(PlayDriverTest, DialogTextsShowInTheDumpAndATapClosesIt) {
    std::string error;
    // The guest button shows once the global values are in and the busy indicator is down.
    ASSERT_EQ(play("wait-scene LoginScene\nwait _guestButton", error), PlayDriver::Status::Finished) << error;
    // The listener holds a reference to this flag, so the dialog must be closed or dropped before
    // the test function returns.
    bool confirmed = false;
    CommonDialogLayer* dialog = ShowDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->setDialogInfo("Spin to win", "Hello",
                          [&](pf::ui::Button*, CommonDialogLayer::DialogButton) { confirmed = true; });
    // The dump writes the visible scene to the log, which is where the next three checks look for
    // the widget's name and texts.
    ASSERT_EQ(play("wait _message\ndump", error), PlayDriver::Status::Finished) << error;
    EXPECT_TRUE(pf::LogRecorder::contains("name=\"_message\"")) << PlayDriver::dumpScene();
    EXPECT_TRUE(pf::LogRecorder::contains("text=\"Spin to win\""));
    EXPECT_TRUE(pf::LogRecorder::contains("text=\"HELLO\"")) << "dialog titles show in upper case";

    // The extra two frames let the dialog act on the click and leave the scene before it is looked
    // up again.
    ASSERT_EQ(play("tap _confirmButton\nframes 2", error), PlayDriver::Status::Finished) << error;
    EXPECT_TRUE(confirmed);
    // Setting just the target makes a lookup by name, the same one a script line would use. Null
    // means that no visible widget has the name.
    PlayCommand message;
    message.target = "_message";
    EXPECT_EQ(PlayDriver::findVisible(message), nullptr) << PlayDriver::dumpScene();
}

TEST_F(PlayDriverTest, WaitTimesOutAfterTenSecondsOfGameTime) {
    std::string error;
    // Game time is measured in director frames, so the result does not depend on how fast the
    // machine runs the test.
    const auto start = pf::Director::getInstance()->getTotalFrames();
    ASSERT_EQ(play("frames 1\nwait _neverThere", error), PlayDriver::Status::Failed);
    EXPECT_EQ(error, "play line 2 (wait _neverThere): timed out after 10 s");
    // One frame goes to "frames 1". The wait then takes 10 s x 60 = 600 frames, which makes 601.
    EXPECT_EQ(pf::Director::getInstance()->getTotalFrames() - start, 1u + 600u);
}

TEST_F(PlayDriverTest, WaitEventSeesOnlyDispatchesAfterItStarts) {
    std::string error;
    // The driver is advanced by hand here, because play() leaves no place to dispatch the event
    // between two steps.
    auto commands = PlayScript::parse("wait-event NOTIFICATION_TEST_PLAY", error);
    ASSERT_TRUE(commands);
    PlayDriver driver(std::move(*commands));
    // The first advance starts the wait. An event dispatched before it would not count.
    EXPECT_EQ(driver.advance(), PlayDriver::Status::Running);
    pf::Director::getInstance()->step(1.0f / 60);
    EXPECT_EQ(driver.advance(), PlayDriver::Status::Running);
    // Dispatched with no frame stepped afterwards: the next advance must already see it.
    pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("NOTIFICATION_TEST_PLAY");
    EXPECT_EQ(driver.advance(), PlayDriver::Status::Finished);
}

TEST_F(PlayDriverTest, QuitStopsTheScriptAndTapWaitsForItsWidget) {
    std::string error;
    // The second line could never succeed, so a Finished result shows that quit ended the script
    // before it.
    EXPECT_EQ(play("quit\nwait _never", error), PlayDriver::Status::Finished) << error;
    // A tap waits for its widget as "wait" does, and the message repeats the target as written, as
    // a tag with "#" or as a name.
    EXPECT_EQ(play("tap #4242", error), PlayDriver::Status::Failed);
    EXPECT_EQ(error, "play line 1 (tap #4242): no visible widget #4242, timed out after 10 s");
    EXPECT_EQ(play("tap _nowhere", error), PlayDriver::Status::Failed);
    EXPECT_EQ(error, "play line 1 (tap _nowhere): no visible widget _nowhere, timed out after 10 s");
}

TEST_F(PlayDriverTest, AWidgetUnderAHiddenAncestorIsNeitherTappableNorVisible) {
    std::string error;
    ASSERT_EQ(play("wait-scene LoginScene", error), PlayDriver::Status::Finished) << error;
    // Two levels of parents are needed: the node hidden later is the button's grandparent, so a
    // check of the button and its direct parent alone would miss it.
    pf::Node* outer = pf::Node::create();
    pf::Node* inner = pf::Node::create();
    pf::ui::Button* probe = pf::ui::Button::create();
    probe->setName("_probe");
    probe->setContentSize(pf::Size(40, 40));
    inner->addChild(probe);
    outer->addChild(inner);
    pf::Director::getInstance()->getRunningScene()->addChild(outer);
    // The same button must first be found and tapped while everything is visible. Otherwise the
    // failures below could have another cause, such as its place or size.
    ASSERT_EQ(play("wait _probe\ntap _probe", error), PlayDriver::Status::Finished) << error;

    outer->setVisible(false);  // the button and its parent stay visible themselves
    for (const char* script : {"wait _probe", "tap _probe"}) {
        const auto start = pf::Director::getInstance()->getTotalFrames();
        EXPECT_EQ(play(script, error), PlayDriver::Status::Failed) << script;
        // Exactly 600 frames means that the command waited its full 10 s; an early failure for
        // another reason would show a smaller count.
        EXPECT_EQ(pf::Director::getInstance()->getTotalFrames() - start, 600u) << script << ": " << error;
    }
}

// "touch" reaches whatever takes the touch at a node's centre, also when the node itself
// takes none (a greyed button): here the button drawn under it.
TEST_F(PlayDriverTest, TouchReachesWhatLiesUnderAWidgetThatTakesNoTouches) {
    std::string error;
    ASSERT_EQ(play("wait-scene LoginScene", error), PlayDriver::Status::Finished) << error;
    int underClicks = 0;
    int greyClicks = 0;
    pf::Node* scene = pf::Director::getInstance()->getRunningScene();
    // Both buttons get the same size, position and z-order, so the one added later lies on top.
    // The listener copies the counter's pointer, because it outlives this call; the counters
    // themselves live until the end of the test.
    const auto addButton = [&](const char* name, int* clicks) {
        pf::ui::Button* button = pf::ui::Button::create();
        button->setName(name);
        button->setContentSize(pf::Size(40, 40));
        button->setPosition(pf::Vec2(300, 300));
        button->addClickEventListener([clicks](pf::Ref*) { ++*clicks; });
        scene->addChild(button, 100);
        return button;
    };
    addButton("_under", &underClicks);
    // Added second, the grey button covers the first one. Only its touch input is turned off; it
    // stays visible.
    addButton("_grey", &greyClicks)->setTouchEnabled(false);

    // For "tap" a widget that takes no touches counts as not there, so the command times out
    // although the button is on screen.
    EXPECT_EQ(play("tap _grey", error), PlayDriver::Status::Failed);
    EXPECT_EQ(error, "play line 1 (tap _grey): no visible widget _grey, timed out after 10 s");
    // "touch" finds the grey button by name but sends the touch to the screen at that point, where
    // the button below receives it. The counters must read 0 and 1.
    ASSERT_EQ(play("touch _grey\nframes 1", error), PlayDriver::Status::Finished) << error;
    EXPECT_EQ(greyClicks, 0);
    EXPECT_EQ(underClicks, 1);
    EXPECT_EQ(play("touch _nowhere", error), PlayDriver::Status::Failed);
    EXPECT_EQ(error, "play line 1 (touch _nowhere): no visible node _nowhere, timed out after 10 s");
}

// "enter": what a machine tile does. Without an installed version nothing is sent; a reply
// that does not let the player in, is refused or does not fit fails the command with why.
TEST_F(PlayDriverTest, EnterFailsWithoutAVersionOrWhenTheServerDoesNotLetThePlayerIn) {
    std::string error;
    ASSERT_EQ(play("wait-scene LoginScene", error), PlayDriver::Status::Finished) << error;
    // Without a version file the command fails on the client, and the empty request list proves
    // that the server was never asked.
    EXPECT_EQ(play("enter 1", error), PlayDriver::Status::Failed);
    EXPECT_NE(error.find("machine 1 has no installed version"), std::string::npos) << error;
    EXPECT_TRUE(server_.requestsTo("/api/enterscene").empty());

    auto* files = pf::FileUtils::getInstance();
    const std::string folder = files->getWritablePath() + "Download/GameRes/Game1";
    // A version file is all it takes for the machine to count as installed here; no package is
    // unpacked.
    files->createDirectory(folder);
    files->writeStringToFile("1.0.0", folder + "/version");
    // The first "enter" already looked for this file and did not find it, so remembered lookups
    // are dropped before the next try.
    files->clearFullPathCache();
    struct Case {
        const char* reply;
        const char* why;
    };
    // The first four replies carry no error code but still do not let the player in: canEnter is
    // false, the value is not an object, the value is absent, or canEnter is the text "true" and
    // not a boolean. The last one is an error reply, whose code must appear in the message.
    const Case cases[] = {
        {R"({"errorcode":0,"value":{"canEnter":false,"sceneId":1}})", "the server did not let the player in"},
        {R"({"errorcode":0,"value":"yes"})", "the server did not let the player in"},
        {R"({"errorcode":0})", "the server did not let the player in"},
        {R"({"errorcode":0,"value":{"canEnter":"true"}})", "the server did not let the player in"},
        {R"({"errorcode":7,"value":"machine closed"})", "the server answered error 7"},
    };
    for (const Case& c : cases) {
        server_.setReply("/api/enterscene", {200, c.reply});
        // Clearing the list makes the count of one below apply to this case alone.
        server_.clearRequests();
        EXPECT_EQ(play("enter 1", error), PlayDriver::Status::Failed) << c.reply;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.reply << ": " << error;
        const auto requests = server_.requestsTo("/api/enterscene");
        ASSERT_EQ(requests.size(), 1u) << c.reply;
        // rfind with position 0 matches at the start only, so this is a prefix test. fieldID is
        // empty because no login has taken place; the common parameters follow it.
        EXPECT_EQ(requests[0].body.rfind("sceneid=1&sceneversion=1.0.0&fieldID=&a=28&", 0), 0u)
            << requests[0].body;
        // A refused entry must leave the player where they were. typeid of the dereferenced scene
        // gives its actual class, not the base class.
        EXPECT_EQ(pf::Trace::classNameOf(typeid(*pf::Director::getInstance()->getRunningScene())),
                  "LoginScene")
            << c.reply;
    }
    EXPECT_TRUE(pf::LogRecorder::contains("enter scene failed"));
}

// A reply that lets the player in to a machine whose package is not really there: the
// loading scene opens, refuses the machine and goes back to the lobby.
TEST_F(PlayDriverTest, EnterOpensTheLoadingSceneWhichRefusesAMachineThatIsNotThere) {
    std::string error;
    ASSERT_EQ(play("wait-scene LoginScene", error), PlayDriver::Status::Finished) << error;
    auto* files = pf::FileUtils::getInstance();
    const std::string folder = files->getWritablePath() + "Download/GameRes/Game1";
    files->createDirectory(folder);
    // The version file alone gets the command past its own check, so the missing package is first
    // noticed by the loading scene.
    files->writeStringToFile("1.0.0", folder + "/version");
    files->clearFullPathCache();
    server_.setReply(
        "/api/enterscene",
        {200, R"({"errorcode":0,"value":{"canEnter":true,"sceneId":1,"slotAppear":"everywhere"}})"});
    // All three commands run in one script, so the passing loading scene is awaited right after
    // the entry, with no gap in which it could be missed.
    EXPECT_EQ(play("enter 1\nwait-scene LoadingScene\nwait HomeLayer", error), PlayDriver::Status::Finished)
        << error;
    EXPECT_TRUE(pf::LogRecorder::contains("LoadingScene: machine 1 cannot be played; back to the lobby"));
}

// A script and the exact error text its parsing must give.
struct BadLine {
    const char* script;
    const char* error;
};

TEST(PlayScriptTest, MalformedLinesAreRefusedWithTheirLineNumber) {
    const BadLine cases[] = {{"frames", "line 1: frames takes 1 argument(s)"},
                             {"-- comment\n\nfly away", "line 3: unknown command fly"},
                             {"tap #12x", "line 1: bad tag #12x"},
                             {"touch", "line 1: touch takes 1 argument(s)"},
                             {"touch #3y", "line 1: bad tag #3y"},
                             {"frames -3", "line 1: frames needs a number of at least 0"},
                             {"dump now please", "line 1: dump takes 0 or 1 argument(s)"},
                             {"dump #7x", "line 1: bad tag #7x"},
                             {"java", "line 1: java takes 1 or more argument(s)"},
                             {"enter", "line 1: enter takes 1 argument(s)"},
                             {"enter one", "line 1: enter needs a number of at least -1"},
                             {"enter -2", "line 1: enter needs a number of at least -1"},
                             {"wait-spins 0", "line 1: wait-spins needs a number of at least 1"},
                             {"leave now", "line 1: leave takes 0 argument(s)"},
                             {"count-spins 5", "line 1: count-spins takes 0 argument(s)"}};
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(PlayScript::parse(c.script, error)) << c.script;
        // The whole text is compared, so a changed wording or number fails as well as a missing
        // message.
        EXPECT_EQ(error, c.error) << c.script;
    }
}

TEST(PlayScriptTest, CommandsKeepTheirArguments) {
    std::string error;
    const auto commands = PlayScript::parse(
        "tap #12\njava NbuyProductFailed no money\nwait-scene LoginScene\ntouch _grey", error);
    ASSERT_TRUE(commands) << error;
    ASSERT_EQ(commands->size(), 4u);
    // "#12" is read as a tag: byTag is set and the number is stored apart from the name in target.
    EXPECT_TRUE((*commands)[0].byTag);
    EXPECT_EQ((*commands)[0].tag, 12);
    // The first word after "java" becomes the target. The words after it are split at the spaces
    // into separate arguments, so "no money" gives two.
    EXPECT_EQ((*commands)[1].target, "NbuyProductFailed");
    EXPECT_EQ((*commands)[1].args, (std::vector<std::string>{"no", "money"}));
    EXPECT_EQ((*commands)[2].kind, PlayCommand::Kind::WaitScene);
    EXPECT_EQ((*commands)[3].kind, PlayCommand::Kind::Touch);
    EXPECT_EQ((*commands)[3].target, "_grey");
}

// enter and wait-spins keep their number in the same field, count, so its meaning depends on the
// command's kind.
TEST(PlayScriptTest, MachineCommandsKeepTheMachineAndTheSpinCount) {
    std::string error;
    const auto commands = PlayScript::parse("enter -1\ncount-spins\nwait-spins 25\nleave", error);
    ASSERT_TRUE(commands) << error;
    ASSERT_EQ(commands->size(), 4u);
    EXPECT_EQ((*commands)[0].kind, PlayCommand::Kind::Enter);
    // -1 is the lowest number the parser lets through for enter, and it must arrive unchanged.
    EXPECT_EQ((*commands)[0].count, -1);
    EXPECT_EQ((*commands)[1].kind, PlayCommand::Kind::CountSpins);
    EXPECT_EQ((*commands)[2].kind, PlayCommand::Kind::WaitSpins);
    EXPECT_EQ((*commands)[2].count, 25);
    EXPECT_EQ((*commands)[3].kind, PlayCommand::Kind::Leave);
}

}  // namespace
