// The agreement page from its packaged layout: the server's page in a web view over its
// panel once the popup has entered (an empty address without the global value), and the
// agree button, which stores the consent, tells the login scene once and closes.

#include <gtest/gtest.h>

#include <string>

#include "Classes/Game/Popup/DialogFixture.h"
#include "Classes/Model/UserTestSupport.h"
#include "Game/Web/AgreementLayer.h"
#include "Model/User.h"
#include "Utils/Notifications.h"
#include "pf/audio/SimpleAudio.h"
#include "pf/files/UserDefault.h"
#include "pf/ui/Button.h"
#include "pf/ui/Layout.h"
#include "pf/ui/WebView.h"

namespace {

constexpr char kAgreementKey[] = "Agreement";

class AgreementLayerTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        forgetConsent();
    }
    void TearDown() override {
        forgetConsent();
        DialogFixture::TearDown();
    }
    static void forgetConsent() {
        pf::UserDefault::getInstance()->deleteValueForKey(kAgreementKey);
        pf::UserDefault::getInstance()->flush();
    }
    AgreementLayer* openPage(const std::string& globals) {
        User::getInstance()->setGlobalValues(ParseJson(globals));
        return open<AgreementLayer>("AgreementLayer.csb");
    }
    // The web views beside the page's panel.
    static std::vector<pf::ui::WebView*> webViewsOf(AgreementLayer* page) {
        std::vector<pf::ui::WebView*> views;
        for (pf::Node* child : page->getWebLayout()->getParent()->getChildren())
            if (auto* view = dynamic_cast<pf::ui::WebView*>(child)) views.push_back(view);
        return views;
    }
};

TEST_F(AgreementLayerTest, TheServersPageLoadsOverThePanelOnceThePageHasEntered) {
    struct Case {
        const char* globals;
        const char* url;
    };
    const Case cases[] = {
        {R"({"AgreementUrl": "https://terms.example/agreement.html?lang=en"})",
         "https://terms.example/agreement.html?lang=en"},
        {"{}", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.globals);
        AgreementLayer* page = openPage(c.globals);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->getWebLayout(), nullptr);
        const std::vector<pf::ui::WebView*> views = webViewsOf(page);
        ASSERT_EQ(views.size(), 1u);
        pf::ui::WebView* view = views[0];
        const pf::ui::Layout* panel = page->getWebLayout();
        EXPECT_EQ(view->getRequestedURLs(), std::vector<std::string>{c.url});
        EXPECT_FALSE(view->getScalesPageToFit());
        EXPECT_EQ(view->getContentSize().width, panel->getContentSize().width);
        EXPECT_EQ(view->getContentSize().height, panel->getContentSize().height);
        EXPECT_EQ(view->getAnchorPoint(), pf::Vec2(0.5f, 0.5f));
        EXPECT_EQ(view->getPosition(), panel->getPosition());
        step(kPopInSteps);  // the page's report is ignored either way
        EXPECT_EQ(webViewsOf(page).size(), 1u);
        ASSERT_NE(page->getAgreedButton(), nullptr);
        tapOn(page->getAgreedButton());
        EXPECT_EQ(page->getParent(), nullptr);
    }
}

TEST_F(AgreementLayerTest, AgreeStoresTheConsentPostsTheGlobalValuesEventOnceAndCloses) {
    EventRecorder events({NOTIFICATION_GETGLOBAL_FINISH});
    AgreementLayer* page = openPage("{}");
    ASSERT_NE(page, nullptr);
    step(kPopInSteps);
    pf::audio::SimpleAudio::clearRecordedCalls();
    tapOn(page->getAgreedButton());
    page->agreedButtonButtonPressed(nullptr);  // a late second call does nothing
    EXPECT_EQ(events.count(NOTIFICATION_GETGLOBAL_FINISH), 1);
    EXPECT_EQ(page->getParent(), nullptr);
    EXPECT_TRUE(stack()->getStack().empty());
    EXPECT_TRUE(silent());
    pf::UserDefault::getInstance()->resetForRestart();  // what the next launch reads
    EXPECT_EQ(pf::UserDefault::getInstance()->getIntegerForKey(kAgreementKey, 0), 1);
}

}  // namespace
