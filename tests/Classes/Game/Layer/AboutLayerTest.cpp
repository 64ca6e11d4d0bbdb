// The about page from its packaged layout: its texts from the localisation table, the
// version, the player's id and the server's support address, and its e-mail button on a
// device that cannot send mail.

#include <gtest/gtest.h>

#include <string>

#include "Classes/Net/HttpFixture.h"
#include "Game/Layer/AboutLayer.h"
#include "Utils/Language.h"
#include "pf/audio/SimpleAudio.h"
#include "pf/graphics/ShaderProgram.h"
#include "pf/graphics/Sprite.h"
#include "pf/ui/Text.h"

namespace {

// Pages are opened through the same static call for each test, after the test has set the user and
// globals the page is to show.
class AboutLayerTest : public HttpFixture {
protected:
    // Steps through the pop-in so that the page is at rest before it is read or tapped. A fatal
    // assertion cannot be used in a function that returns a value, so each test asserts the
    // pointer itself.
    AboutLayer* openPage() {
        AboutLayer* page = AboutLayer::open();
        EXPECT_NE(page, nullptr);
        step(kPopInSteps);
        return page;
    }
    // The marker text keeps an absent label apart from one that is present but empty.
    static std::string textAt(pf::Node* page, int tag) {
        auto* text = dynamic_cast<pf::ui::Text*>(pf::findDescendantByTag(page, tag));
        return text ? text->getString() : "<missing>";
    }
};

TEST_F(AboutLayerTest, ShowsTheLabelsTheVersionThePlayerAndTheSupportAddress) {
    User::getInstance()->setUserId("u-42");
    setGlobals(R"({"EmailAddress": "help@example.test"})");
    AboutLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    const Language* language = Language::sharedLanguage();
    struct Case {
        int tag;
        const char* key;
    };
    const Case labels[] = {{2170, "ABOUT_US"}, {1043, "VENDRAKO"}, {1039, "NEED_HELP"}, {1046, "USER_ID"},
                           {1044, "VERSIONS"}, {1037, "EMAIL"},    {338, "SEND_EMAIL"}};
    for (const Case& c : labels) {
        // Without this check a key lacking a text could match an equally empty label and pass.
        EXPECT_FALSE(language->getStringByKey(c.key).empty()) << c.key;
        EXPECT_EQ(textAt(page, c.tag), language->getStringByKey(c.key)) << c.key;
    }
    EXPECT_EQ(page->getVersionText()->getString(), PlatformSupport::getAppVersionName());
    EXPECT_EQ(page->getUserIdText()->getString(), "u-42");
    EXPECT_EQ(page->getAddressText()->getString(), "help@example.test");
}

TEST_F(AboutLayerTest, WithoutAnAddressTheAddressIsEmpty) {
    AboutLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getAddressText()->getString(), "");
}

TEST_F(AboutLayerTest, ADeviceWithoutMailShowsTheButtonGreyAndItTakesNoTouches) {
    // Without a Java part the device cannot send mail.
    User::getInstance()->setIsPlaySound(true);
    // Sound is on and the record cleared before the page opens, so an empty record at the end
    // shows that the tap did not reach the button's click handling.
    pf::audio::SimpleAudio::clearRecordedCalls();
    AboutLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    pf::ui::Button* button = page->getEmailButton();
    ASSERT_NE(button, nullptr);
    // The grey look comes from the shader on the normal renderer, and is checked apart from the
    // touch switch because either could change without the other.
    EXPECT_EQ(button->getRendererNormal()->getShaderProgram()->getFragmentFile(), "shader/Gray.fsh");
    EXPECT_FALSE(button->isTouchEnabled());
    tapOn(button);
    EXPECT_TRUE(pf::audio::SimpleAudio::recordedCalls().empty());
}

}  // namespace
