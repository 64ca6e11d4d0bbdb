// The settings and about pages through the desktop host, seen in the trace: opened from the
// lobby's and from a machine's top bar and closed (a machine's reels wait while a page is
// open, also while the about page stands over the settings page), their Java calls with their exact
// arguments, the switches with what follows them and their survival of a restart, and social sign-in and
// sign-out.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "DevelopmentFixtures.h"
#include "HostProcess.h"
#include "TraceReader.h"
#include "pf/base/JsonParse.h"
#include "support/TestEnvironment.h"

namespace {

using Calls = std::vector<std::vector<std::string>>;

constexpr char kButtonSound[] = "Music/Common/ButtonPressed.mp3";
constexpr char kDownloadUrl[] = "https://fortulo.example/get";
// The invitation texts, with the product title and the download address.
const std::string kInviteBody = std::string("来陪我一起玩Fortulo吧! 完全免费的! ") + kDownloadUrl;
constexpr char kInviteSubject[] = "你喜欢赌博游戏对吧? 来陪我一起玩Fortulo吧";

struct SettingsRun {
    HostRun host;
    std::vector<rapidjson::Document> trace;
};

// A loopback server answering as the development server does, every spin a loss, the
// login naming a download address.
void serveSettingsFixtures(pf::test::LoopbackServer& server) {
    serveDevelopmentFixtures(server, 0);
    server.setReply("/api/login",
                    {200, replaceAll(fixtureText("login.json"), R"("DownloadUrl": "")",
                                     std::string(R"("DownloadUrl": ")") + kDownloadUrl + "\"")});
    server.setReply("/api/spin", {200, fixtureText("spin/01-no-win.json")});
}

// Runs tests/host/`play` on `data` against `server`, the Java stand-in answering `answers`
// (a JSON object; none when empty).
SettingsRun runPlay(const pf::test::LoopbackServer& server, pf::test::TempDir& data, const std::string& play,
                    const std::string& answers = "") {
    const std::string tracePath = data.path() + play + ".trace";
    std::string args =
        playArgs(server.baseUrl(), "tests/host/" + play, data.path()) + " --trace " + tracePath;
    if (!answers.empty()) {
        data.write(play + ".java.json", answers);
        args += " --java " + data.path() + play + ".java.json";
    }
    SettingsRun run{runHost(args), {}};
    run.trace = readTrace(readFile(tracePath));
    return run;
}

// The log lines of the dumped nodes called `name`, in order.
std::vector<std::string> dumpLines(const std::string& output, const std::string& name) {
    std::vector<std::string> lines;
    const std::string key = " name=\"" + name + "\" ";
    for (std::size_t at = output.find(key); at != std::string::npos; at = output.find(key, at + 1)) {
        const std::size_t begin = output.rfind('\n', at) + 1;
        lines.push_back(output.substr(begin, output.find('\n', at) - begin));
    }
    return lines;
}

// The texts the dumped nodes called `name` showed, in order.
std::vector<std::string> dumpTexts(const std::string& output, const std::string& name) {
    std::vector<std::string> texts;
    for (const std::string& line : dumpLines(output, name)) {
        const std::size_t at = line.find(" text=\"");
        texts.push_back(at == std::string::npos ? "" : line.substr(at + 7, line.rfind('"') - at - 7));
    }
    return texts;
}

// The dumped subtree of the first node called `name`: its line and the deeper ones after it.
std::string dumpSubtree(const std::string& output, const std::string& name) {
    const std::size_t at = output.find(" name=\"" + name + "\" ");
    if (at == std::string::npos) return "";
    const std::size_t begin = output.rfind('\n', at) + 1;
    const std::size_t depth = output.find_first_not_of(' ', begin) - begin;
    std::size_t end = output.find('\n', at);
    while (end != std::string::npos && output.find_first_not_of(' ', end + 1) - (end + 1) > depth)
        end = output.find('\n', end + 1);
    return output.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// For each dumped node called `name` in turn, "1" when its line holds `field` (e.g.
// "visible=1"), "0" when not.
std::string flags(const std::string& output, const std::string& name, const std::string& field) {
    std::string found;
    for (const std::string& line : dumpLines(output, name))
        found += (line + " ").find(" " + field + " ") != std::string::npos ? '1' : '0';
    return found;
}

constexpr long kLast = std::numeric_limits<long>::max();

// How many of `frames` lie strictly between `after` and `before`.
long countIn(const std::vector<long>& frames, long after, long before) {
    return std::count_if(frames.begin(), frames.end(), [&](long f) { return f > after && f < before; });
}

TEST(HostSettings, ThePagesOpenFromTheLobbyAndFromAMachineWhoseReelsWaitWhileOneIsOpen) {
    pf::test::LoopbackServer server;
    serveSettingsFixtures(server);
    pf::test::TempDir data;
    const SettingsRun run =
        runPlay(server, data, "settings.play", R"({"canSendEmail": true, "canSendMessage": true})");
    ASSERT_EQ(run.host.status, 0) << run.host.output;
    const auto& trace = run.trace;

    // The invitations and the support e-mail reach the Java part with their texts.
    EXPECT_EQ(javaCallArgs(trace, "email"),
              (Calls{{"", kInviteSubject, kInviteBody},
                     {"support@brannoch.example", "Support for Fortulo", "My User Id: dev-guest-1"}}));
    EXPECT_EQ(javaCallArgs(trace, "message"), Calls{{kInviteBody}});
    EXPECT_EQ(dumpSubtree(run.host.output, "_emailButton").find("shader="), std::string::npos) << "not grey";
    const auto addresses = dumpLines(run.host.output, "_addressText");
    ASSERT_EQ(addresses.size(), 1u) << run.host.output;
    EXPECT_NE(addresses[0].find("text=\"support@brannoch.example\""), std::string::npos) << addresses[0];

    // The lobby part, from the lobby's scene to the machine's loading scene: every press
    // plays the button sound (settings, e-mail, text, about, support e-mail, two closes),
    // and both pages are gone before the machine is entered.
    const auto lobby = traceFrames(trace, "scene", "Scene");
    const auto loading = traceFrames(trace, "scene", "LoadingScene");
    ASSERT_EQ(lobby.size(), 1u);
    ASSERT_EQ(loading.size(), 1u);
    const auto buttonSounds = traceFrames(trace, "sound", kButtonSound, "playEffect");
    EXPECT_EQ(countIn(buttonSounds, lobby[0] - 1, loading[0]), 7)
        << "settings, 2 invitations, about, e-mail, 2 closes";
    const std::string output = run.host.output;
    const std::size_t wholeDump = output.rfind("Scene name=\"\" tag=-1");
    ASSERT_NE(wholeDump, std::string::npos) << output;
    EXPECT_EQ(output.find("SettingLayer name=", wholeDump), std::string::npos);
    EXPECT_EQ(output.find("AboutLayer name=", wholeDump), std::string::npos);
    const auto gameScene = traceFrames(trace, "scene", "GameScene");
    ASSERT_EQ(gameScene.size(), 1u);
    EXPECT_LT(loading[0], gameScene[0]);

    // In the machine: the settings page opens as the third spin goes out (its request went,
    // its reels have not stopped), then the about page over it; while either is open the
    // spin's reply comes in, yet the reels stand still and no spin request goes out; once
    // the about page and then the settings page are closed, the reels stop and the series
    // goes on.
    const auto shown = traceFrames(trace, "event", "NOTIFICATION_SHOWUI_IN_GAMESCENE");
    const auto removed = traceFrames(trace, "event", "NOTIFICATION_REMOVEUI_IN_GAMESCENE");
    ASSERT_EQ(shown.size(), 2u);
    ASSERT_EQ(removed.size(), 2u);
    const long open = shown[0];
    const long closed = removed[1];
    EXPECT_GE(shown[1] - open, 150);
    EXPECT_GE(removed[0] - shown[1], 150);
    EXPECT_GE(closed - removed[0], 60);
    for (const long frame : {shown[0], shown[1], removed[0], removed[1]})
        EXPECT_EQ(std::count(buttonSounds.begin(), buttonSounds.end(), frame), 1)
            << "the press's sound, " << frame;
    const auto spins = traceFrames(trace, "request", "api/spin");
    const auto replies = traceFrames(trace, "reply", "api/spin");
    const auto stops = traceFrames(trace, "event", "NOTIFICATION_ALL_SCROLLNODE_STOP");
    EXPECT_EQ(countIn(spins, -1, open + 1), 3) << "the third spin went as the page opened";
    EXPECT_EQ(countIn(stops, -1, open), 2);
    EXPECT_EQ(countIn(replies, open, closed), 1) << "its reply came while the page was open";
    EXPECT_EQ(countIn(spins, open, closed + 1), 0);
    EXPECT_EQ(countIn(stops, open - 1, closed), 0);
    EXPECT_GE(countIn(stops, closed - 1, kLast), 2);
    EXPECT_GE(countIn(spins, closed, kLast), 1);
    EXPECT_NE(output.find("spins 4:"), std::string::npos) << output;
}

TEST(HostSettings, ADeviceWithoutMailOrMessagesTakesNoTouchOnTheInvitationsOrTheSupportEmail) {
    pf::test::LoopbackServer server;
    serveSettingsFixtures(server);
    pf::test::TempDir data;
    const SettingsRun run = runPlay(server, data, "settings-no-mail.play");
    ASSERT_EQ(run.host.status, 0) << run.host.output;
    const auto& trace = run.trace;
    // The three buttons are drawn grey.
    for (const char* button : {"_emailButton", "_textButton", "_emailUsButton"})
        EXPECT_NE(dumpSubtree(run.host.output, button).find(R"(shader="shader/Gray.fsh")"), std::string::npos)
            << button << ":\n"
            << dumpSubtree(run.host.output, button);
    // Both pages asked; neither composer opened and no touched button played its sound:
    // only the settings and about buttons did.
    EXPECT_FALSE(javaCallArgs(trace, "canSendEmail").empty());
    EXPECT_FALSE(javaCallArgs(trace, "canSendMessage").empty());
    EXPECT_EQ(javaCallArgs(trace, "email"), Calls{});
    EXPECT_EQ(javaCallArgs(trace, "message"), Calls{});
    const auto lobby = traceFrames(trace, "scene", "Scene");
    ASSERT_EQ(lobby.size(), 1u);
    EXPECT_EQ(countIn(traceFrames(trace, "sound", kButtonSound, "playEffect"), lobby[0] - 1, kLast), 2);
}

// The stored settings store: the text of `key`, "" when missing.
std::string storedSetting(const pf::test::TempDir& data, const char* key) {
    rapidjson::Document store;
    if (pf::parseJson(&store, readFile(data.path() + "UserDefault.json")).IsError() || !store.IsObject())
        return "";
    const auto member = store.FindMember(key);
    return member != store.MemberEnd() && member->value.IsString() ? member->value.GetString() : "";
}

std::vector<std::string> storedSwitches(const pf::test::TempDir& data) {
    return {storedSetting(data, "USERDEFAULT_PLAY_SOUND"),
            storedSetting(data, "USERDEFAULT_LOCK_DURING_AUTO"),
            storedSetting(data, "USERDEFAULT_OTHER_PLAYER")};
}

// What the dumps showed of the three check boxes (sound, lock, other players), dump by dump.
std::vector<std::string> boxStates(const std::string& output) {
    return {flags(output, "_soundCheckBox", "selected=1"), flags(output, "_lockCheckBox", "selected=1"),
            flags(output, "_otherPlayerCheckBox", "selected=1")};
}

// The widths the lobby's machine list was dumped with, in order.
std::vector<std::string> listWidths(const std::string& output) {
    std::vector<std::string> widths;
    for (const std::string& line : dumpLines(output, "_listview")) {
        const std::size_t at = line.find(" size=(");
        widths.push_back(at == std::string::npos ? "" : line.substr(at + 7, line.find(',', at) - at - 7));
    }
    return widths;
}

TEST(HostSettings, EachSwitchIsStoredFollowedAndSurvivesARestartOfTheHost) {
    pf::test::LoopbackServer server;
    serveSettingsFixtures(server);
    pf::test::TempDir data;

    // First run: from the first state (sounds on, no lock, other players shown) each switch
    // turned; the store holds them at once.
    const SettingsRun first = runPlay(server, data, "settings-switches.play");
    ASSERT_EQ(first.host.status, 0) << first.host.output;
    EXPECT_EQ(boxStates(first.host.output), (std::vector<std::string>{"10", "01", "10"}));
    EXPECT_EQ(storedSwitches(data), (std::vector<std::string>{"false", "true", "false"}));
    const auto lockChanged =
        traceFrames(first.trace, "event", "NOTIFICATION_LOCK_SCREEN_IN_AUTO_STATUS_CHANGE");
    const auto othersChanged = traceFrames(first.trace, "event", "NOTIFICATION_OTHER_PLAYER");
    ASSERT_EQ(lockChanged.size(), 1u);
    ASSERT_EQ(othersChanged.size(), 1u);
    // Sounds off: no effect plays from the switch on, not the close button's, not the
    // machine's reels; the lobby's list takes the other players' room, the machine hides
    // them; the auto-spin series lets the screen lock.
    const auto effects = traceFrames(first.trace, "sound", "", "playEffect");
    ASSERT_FALSE(effects.empty());
    EXPECT_LT(effects.back(), lockChanged[0]);
    EXPECT_EQ(listWidths(first.host.output), std::vector<std::string>{"1136"});
    EXPECT_EQ(flags(first.host.output, "_otherPlayerLayer", "visible=1"), "0");
    EXPECT_EQ(javaCallArgs(first.trace, "idleTimerDisabled"), Calls{{"false"}});

    // Second run on the same folder: the page opens with the stored switches, the lobby
    // and the sound follow them before the page is opened; each is turned back.
    const SettingsRun second = runPlay(server, data, "settings-restart.play");
    ASSERT_EQ(second.host.status, 0) << second.host.output;
    EXPECT_EQ(boxStates(second.host.output), (std::vector<std::string>{"0", "1", "0"}));
    EXPECT_EQ(storedSwitches(data), (std::vector<std::string>{"true", "false", "true"}));
    const auto soundBack =
        traceFrames(second.trace, "event", "NOTIFICATION_LOCK_SCREEN_IN_AUTO_STATUS_CHANGE");
    ASSERT_EQ(soundBack.size(), 1u);
    const auto effectsAgain = traceFrames(second.trace, "sound", "", "playEffect");
    ASSERT_FALSE(effectsAgain.empty()) << "the close button and the reels sound again";
    EXPECT_GE(effectsAgain.front(), soundBack[0]);
    EXPECT_EQ(listWidths(second.host.output), (std::vector<std::string>{"1136", "916"}));
    EXPECT_EQ(flags(second.host.output, "_otherPlayerLayer", "visible=1"), "1");
    EXPECT_EQ(javaCallArgs(second.trace, "idleTimerDisabled"), Calls{{"true"}});
}

TEST(HostSettings, FacebookAndGooglePlaySignInAndOutThroughThePage) {
    pf::test::LoopbackServer server;
    serveSettingsFixtures(server);
    pf::test::TempDir data;
    const SettingsRun run = runPlay(server, data, "settings-sign-in.play");
    ASSERT_EQ(run.host.status, 0) << run.host.output;
    const auto& trace = run.trace;

    // The Java part was asked to sign in twice with Facebook, once with Google Play, and to
    // sign out of each after the confirmation.
    EXPECT_EQ(javaCallArgs(trace, "loginToFacebook"), (Calls{{}, {}}));
    EXPECT_EQ(javaCallArgs(trace, "logoutFacebook"), Calls{{}});
    EXPECT_EQ(javaCallArgs(trace, "loginToGooglePlay"), Calls{{}});
    EXPECT_EQ(javaCallArgs(trace, "logoutGooglePlay"), Calls{{}});
    EXPECT_EQ(javaCallArgs(trace, "initFacebookUserInfo"), Calls{{}}) << "only the sign-in that succeeded";
    EXPECT_EQ(javaCallArgs(trace, "queryFacebookRequest"), Calls{{}});
    EXPECT_EQ(javaCallArgs(trace, "requestFacebookPublishAction"), Calls{{}});
    // Each login sequence ran to its end, the Java part told of each account.
    EXPECT_EQ(javaCallArgs(trace, "accountLoginEvent"),
              (Calls{{"dev-guest-1", "GUEST"}, {"dev-guest-1", "FACEBOOK"}, {"dev-guest-1", "GOOGLEPLAY"}}));

    // The failed sign-in sent nothing; each that succeeded logged in to the game server with
    // its account.
    const std::string common = kGuestCommonParams;
    const auto logins = server.requestsTo("/api/login");
    ASSERT_EQ(logins.size(), 3u);
    EXPECT_EQ(logins[0].body.rfind("deviceId=headless-device&thirdLoginType=0&thirdUserId=&", 0), 0u);
    EXPECT_EQ(logins[1].body.rfind("deviceId=headless-device&thirdLoginType=1&thirdUserId=fb-7&", 0), 0u)
        << logins[1].body;
    EXPECT_EQ(logins[2].body.rfind("deviceId=headless-device&thirdLoginType=2&thirdUserId=gp-9&", 0), 0u)
        << logins[2].body;
    EXPECT_EQ(traceFrames(trace, "event", "NOTIFICATION_FACEBOOK_LOGIN_FINISH").size(), 2u);
    EXPECT_EQ(traceFrames(trace, "event", "NOTIFICATION_LOGIN_WITH_FACEBOOK").size(), 1u);
    EXPECT_EQ(traceFrames(trace, "event", "NOTIFICATION_FACEBOOK_LOGOUT_FINISH").size(), 1u);
    EXPECT_EQ(traceFrames(trace, "event", "NOTIFICATION_GOOGLE_LOGIN_FINISH").size(), 1u);
    EXPECT_EQ(traceFrames(trace, "event", "NOTIFICATION_GOOGLE_LOGOUT_FINISH").size(), 1u);

    // The page, dumped as a guest, after the failure, signed in with Facebook, signed out,
    // signed in with Google Play, signed out: the head picture and name only while signed
    // in, the invitation to connect only while not, only the signed-in network's button
    // then.
    const std::string& output = run.host.output;
    EXPECT_EQ(flags(output, "_headImage", "visible=1"), "001010");
    EXPECT_EQ(flags(output, "_loginText", "visible=1"), "110101");
    EXPECT_EQ(flags(output, "_loginFacebookText", "visible=1"), "000000");
    EXPECT_EQ(flags(output, "_facebookButton", "visible=1"), "111101");
    EXPECT_EQ(flags(output, "_googleplayButton", "visible=1"), "110111");
    const auto names = dumpTexts(output, "_nameText");
    ASSERT_EQ(names.size(), 6u) << output;
    EXPECT_EQ(names[2], "Ada Lovelace");
    EXPECT_EQ(names[4], "Alan Turing");
    const std::vector<std::string> connect(6, "CONNECT");
    std::vector<std::string> facebook = connect;
    facebook[2] = "SIGN OUT";
    std::vector<std::string> google = connect;
    google[4] = "SIGN OUT";
    EXPECT_EQ(dumpTexts(output, "_facebookCaption"), facebook);
    EXPECT_EQ(dumpTexts(output, "_googleplayCaption"), google);
}

}  // namespace
