/*
 * Pins down how the game server address is chosen, checked and used: a redirect replaces the
 * default base, and command and download addresses build on whichever is current. The fixture's
 * local server acts as the default base, so the server that receives a request shows whether a
 * redirect was obeyed. A redirect stays in force until it is replaced or dropped, so the order of
 * calls within a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Net/HttpFixture.h"
#include "Game/Scene/LoginScene.h"
#include "Net/HttpMessageHandler.h"
#include "pf/base/Log.h"
#include "pf/scene/Director.h"

namespace {

class ServerAddressTest : public HttpFixture {};

// Answers every reply by counting it.
class CountingHandler : public HttpMessageHandler {
public:
    void handleHttpMessage(pf::net::HttpClient*, pf::net::HttpResponse*, const rapidjson::Value&,
                           const std::string&) override {
        ++replies;
    }
    int replies = 0;
};

TEST_F(ServerAddressTest, CommandUrlsStartWithTheDefaultBaseUntilARedirect) {
    EXPECT_EQ(getRightServer(), getBaseURL());
    EXPECT_EQ(commandUrl("global"), server_.baseUrl() + "api/global");
    EXPECT_TRUE(setRightServer("https://game2.example.com:8443/"));
    EXPECT_EQ(getRightServer(), "https://game2.example.com:8443/");
    // The redirect already ends in "/", so "game/" is appended to it as it stands.
    EXPECT_EQ(getDownUrlBase(), "https://game2.example.com:8443/game/");
    EXPECT_TRUE(setRightServer(""));
    EXPECT_EQ(getRightServer(), getBaseURL());
    EXPECT_EQ(getDownUrlBase(), getBaseURL() + "game/");
}

TEST_F(ServerAddressTest, OnlyANewAbsoluteHttpBaseIsFollowed) {
    struct Case {
        std::string url;
        bool followed;
    };
    // Accepted entries have a lowercase http or https scheme, a host, an optional numeric port and
    // a closing "/". The entry with a zero byte passes its length, 26, because a plain C string
    // would end after 24 characters and equal the valid first entry.
    const std::vector<Case> cases = {
        {"http://game.example.com/", true},
        {"https://10.0.0.2:9090/", true},
        {"http://game.example.com/v2/", true},
        {"http://game.example.com", false},       // no closing "/"
        {"http:///", false},                      // no host
        {"http://:9090/", false},                 // no host before the port
        {"http://game.example.com:90a/", false},  // port not a number
        {"ftp://game.example.com/", false},
        {"//game.example.com/", false},
        {"game.example.com/", false},
        {"javascript:alert(1)//", false},
        {"http://game example.com/", false},
        {"http://game.example.com/\n", false},
        {std::string("http://game.example.com/\0/", 26), false},
        {"http://game.example.com/\x7f/", false},
        {"HTTP://game.example.com/", false},
    };
    for (const Case& c : cases) {
        // Each case starts from the default base. Otherwise the first refused address would find
        // the accepted "/v2/" one still current, and the getBaseURL() check below would fail.
        setRightServer("");
        pf::LogRecorder::clear();
        EXPECT_EQ(isValidServerURL(c.url), c.followed) << c.url;
        EXPECT_EQ(setRightServer(c.url), c.followed) << c.url;
        EXPECT_EQ(getRightServer(), c.followed ? c.url : getBaseURL()) << c.url;
        // The log line marks a refusal; it was cleared above so that an earlier case cannot
        // satisfy this check.
        EXPECT_EQ(pf::LogRecorder::contains("setRightServer: redirect to"), !c.followed) << c.url;
    }
}

TEST_F(ServerAddressTest, ARedirectToTheCurrentAddressIsNotFollowed) {
    EXPECT_FALSE(isAcceptableRedirect(getRightServer()));
    EXPECT_FALSE(setRightServer(getBaseURL()));
    ASSERT_TRUE(setRightServer("http://game2.example.com/"));
    EXPECT_FALSE(isAcceptableRedirect("http://game2.example.com/"));
    EXPECT_FALSE(setRightServer("http://game2.example.com/"));
    // Acceptance depends on the current address: the default base was refused above while it was
    // current, and is a valid target now that game2 is.
    EXPECT_TRUE(isAcceptableRedirect(getBaseURL()));
}

TEST_F(ServerAddressTest, RequestsGoToTheRedirectedServer) {
    pf::test::LoopbackServer other;
    other.setReply("/api/global", json(R"({"errorcode":0,"value":{}})"));
    // The redirect must come before commandUrl(), which builds on the address current at the time
    // of the call.
    ASSERT_TRUE(setRightServer(other.baseUrl()));
    CountingHandler handler;
    handler.sendHttpMessage(commandUrl("global"), "");
    step();
    EXPECT_EQ(handler.replies, 1);
    EXPECT_EQ(other.requestsTo("/api/global").size(), 1u);
    EXPECT_TRUE(server_.requests().empty());
}

TEST_F(ServerAddressTest, DownloadBaseIsAValidDownloadUrlOrTheGameServersGameFolder) {
    struct Case {
        std::string downloadUrl;
        std::string expected;  // empty: the game server's "game/"
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"http://cdn.example.com/static/", "http://cdn.example.com/static/"},
        {"https://cdn.example.com/", "https://cdn.example.com/"},
        {"http://cdn.example.com/static", ""},
        {"file:///etc/", ""},
        {"http://cdn.example.com/a b/", ""},
    };
    for (const Case& c : cases) {
        // The address is spliced into the JSON unescaped, so a case must not contain a quote or a
        // backslash.
        setGlobals(R"({"DownloadUrl":")" + c.downloadUrl + R"("})");
        EXPECT_EQ(getDownUrlBase(), c.expected.empty() ? getRightServer() + "game/" : c.expected)
            << c.downloadUrl;
    }
}

TEST_F(ServerAddressTest, GotoLoginSceneRunsTheLoginSceneFromItsLayoutAtTheNextStep) {
    gotoLoginScene();
    // The switch is deferred: the old scene keeps running until the next step.
    EXPECT_EQ(director()->getRunningScene(), scene_);
    step();
    auto* scene = dynamic_cast<LoginScene*>(director()->getRunningScene());
    ASSERT_NE(scene, nullptr);
    const pf::Size win = director()->getWinSize();
    EXPECT_EQ(scene->getTag(), LoginScene::kTag);
    EXPECT_EQ(scene->getTag(), HttpMessageHandler::kLoginSceneTag);
    EXPECT_EQ(scene->getName(), "LoginScene");
    EXPECT_EQ(scene->getContentSize().width, win.width);
    EXPECT_EQ(scene->getContentSize().height, win.height);
    EXPECT_FALSE(scene->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(scene->getAnchorPoint().x, 0.5f);
    EXPECT_EQ(scene->getAnchorPoint().y, 0.0f);
    // With the anchor at the middle of the bottom edge, this position makes the scene cover the
    // window: for a width of 800, the left edge is 400 - 0.5 * 800 = 0.
    EXPECT_EQ(scene->getPosition().x, win.width / 2);
    EXPECT_EQ(scene->getPosition().y, 0.0f);
}

TEST_F(ServerAddressTest, GotoLoginSceneHidesTheBusyIndicator) {
    ActivityIndicator::getInstance()->showHud(false);
    gotoLoginScene();
    // Checked without a step, so the indicator has to go during the call and not with the scene
    // switch.
    EXPECT_EQ(shares(), 0);
    EXPECT_FALSE(indicatorShowing());
}

}  // namespace
