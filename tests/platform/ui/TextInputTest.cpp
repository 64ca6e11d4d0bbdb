/*
 * Tests the text, image and web widgets by setting values and reading back text, sizes and
 * callback order. Expected sizes come from a simple computed text metric or from small font and
 * image files that the tests write themselves. Callbacks are collected as strings in one list, so
 * a single comparison checks their order, their number and the text they carried. The web view
 * test also depends on step(), because a load finishes only when the scene advances.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "pf/ui/EditBox.h"
#include "pf/ui/ImageView.h"
#include "pf/ui/LoadingBar.h"
#include "pf/ui/Text.h"
#include "pf/ui/TextBMFont.h"
#include "pf/ui/TextField.h"
#include "pf/ui/WebView.h"

namespace {

using pf::Size;
using pf::Vec2;
using pf::ui::EditBox;
using pf::ui::Text;
using pf::ui::TextBMFont;
using pf::ui::WebView;
using Strings = std::vector<std::string>;

class TextInputTest : public pf::test::UiFixture {};

// Logs the edit box callbacks in one list together with their text, so a missing, repeated or
// misplaced call shows up in the comparison.
class Typing : public pf::ui::EditBoxDelegate {
public:
    void editBoxEditingDidBegin(EditBox*) override { calls.push_back("began"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override {
        calls.push_back("changed " + text);
    }
    void editBoxEditingDidEnd(EditBox* box) override { calls.push_back("ended " + box->getText()); }
    void editBoxReturn(EditBox*) override { calls.push_back("return"); }
    Strings calls;
};

TEST_F(TextInputTest, TypedTextIsCutToTheMaxLengthInCodePoints) {
    struct Case {
        int maxLength;
        std::string typed, kept;
    };
    // The limit counts code points, not bytes: in the first case five characters are kept although
    // they take six bytes, and in the third a single four-byte character fits a limit of 1. A
    // limit of 0 keeps nothing and -1 means no limit.
    const Case cases[] = {
        {5, "h\xC3\xA9llo w\xC3\xB6rld", "h\xC3\xA9llo"},
        {2, "\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97", "\xE4\xBD\xA0\xE5\xA5\xBD"},
        {1, "\xF0\x9F\x98\x80x", "\xF0\x9F\x98\x80"},
        {0, "abc", ""},
        {-1, "no limit", "no limit"},
        {10, "short", "short"},
    };
    for (const Case& c : cases) {
        EditBox* box = EditBox::create(Size(200, 40), nullptr);
        Typing typing;
        box->setDelegate(&typing);
        box->setMaxLength(c.maxLength);
        // One call plays a whole editing session, from the begin callback to the return callback.
        box->typeText(c.typed);
        EXPECT_EQ(box->getText(), c.kept) << c.typed;
        // The callbacks carry the text after cutting, and the change is reported once even when
        // nothing of it was kept.
        EXPECT_EQ(typing.calls, (Strings{"began", "changed " + c.kept, "ended " + c.kept, "return"}))
            << c.typed;
    }
}

TEST_F(TextInputTest, EditBoxRecordsItsSettings) {
    pf::ui::Scale9Sprite* background = pf::ui::Scale9Sprite::create();
    EditBox* box = EditBox::create(Size(300, 50), background);
    EXPECT_EQ(box->getContentSize(), Size(300, 50));
    // The box adopts the background as a child and stretches it to its own size.
    EXPECT_EQ(background->getParent(), box);
    EXPECT_EQ(background->getContentSize(), Size(300, 50));
    box->setInputMode(EditBox::InputMode::NUMERIC);
    box->setReturnType(EditBox::ReturnType::DONE);
    box->setText("12");
    EXPECT_EQ(box->getInputMode(), EditBox::InputMode::NUMERIC);
    EXPECT_EQ(box->getReturnType(), EditBox::ReturnType::DONE);
    EXPECT_EQ(box->getText(), "12");
}

TEST_F(TextInputTest, TextSizeFollowsTheMetricUnlessAdaptationIsOff) {
    Text* text = Text::create("abcd", "Arial", 20);
    // Four Latin letters at size 20 are 40 wide, so each counts as half the font size.
    EXPECT_EQ(text->getContentSize(), Size(40, 20));
    EXPECT_EQ(text->getVirtualRenderer(), text->getLabel());
    text->setString("\xE4\xBD\xA0\xE5\xA5\xBD");
    // Two characters now fill the same 40, so each of these counts as the full font size.
    EXPECT_EQ(text->getContentSize(), Size(40, 20));
    text->setTextColor(pf::Color4B{1, 2, 3, 4});
    EXPECT_EQ(text->getTextColor(), (pf::Color4B{1, 2, 3, 4}));
    // With adaptation off, a size set by hand stays and is passed on to the label as its
    // dimensions; with it on, the text decides the size.
    text->ignoreContentAdaptWithSize(false);
    text->setContentSize(Size(200, 60));
    EXPECT_EQ(text->getContentSize(), Size(200, 60));
    EXPECT_EQ(text->getLabel()->getDimensions(), Size(200, 60));
    auto* copy = dynamic_cast<Text*>(text->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getString(), "\xE4\xBD\xA0\xE5\xA5\xBD");
    // A copy that still adapted to its text would measure 40 × 20, so this also shows that the
    // switched-off adaptation was cloned.
    EXPECT_EQ(copy->getContentSize(), Size(200, 60));
}

TEST_F(TextInputTest, BitmapFontNeedsItsFileAndUsesItsLineHeight) {
    write("fonts/num.fnt", "info face=\"num\"\ncommon lineHeight=40 base=30\n");
    write("fonts/plain.fnt", "info face=\"plain\"\n");
    TextBMFont* text = TextBMFont::create("12", "fonts/num.fnt");
    ASSERT_NE(text, nullptr);
    // The height is the lineHeight of the file, and each of the two characters is half of it wide:
    // 2 * 20 = 40.
    EXPECT_EQ(text->getContentSize(), Size(40, 40));
    TextBMFont* plain = TextBMFont::create("1234", "fonts/plain.fnt");
    ASSERT_NE(plain, nullptr);
    // The file names no lineHeight, so the fallback of 32 applies.
    EXPECT_EQ(plain->getLineHeight(), 32);
    EXPECT_EQ(TextBMFont::create("1", "fonts/missing.fnt"), nullptr);
    EXPECT_TRUE(pf::LogRecorder::contains("TextBMFont: cannot find fonts/missing.fnt"));
    // A failed change returns false and leaves the earlier font file in force.
    EXPECT_FALSE(text->setFntFile("fonts/missing.fnt"));
    EXPECT_EQ(text->getFntFile(), "fonts/num.fnt");
}

TEST_F(TextInputTest, ImageViewAndLoadingBarFollowTheirTexture) {
    write("bar.png", pf::test::pngBytes(200, 20));
    pf::ui::ImageView* image = pf::ui::ImageView::create("bar.png");
    EXPECT_EQ(image->getContentSize(), Size(200, 20));
    image->loadTexture("absent.png");
    // The new name is recorded even though no such texture exists, while the size stays that of
    // the last texture loaded.
    EXPECT_EQ(image->getRenderFile().file, "absent.png");
    EXPECT_EQ(image->getContentSize(), Size(200, 20));
    pf::ui::LoadingBar* bar = pf::ui::LoadingBar::create("bar.png", 150);
    // Percentages are clamped to 0..100, so 150 becomes 100 and -3 becomes 0.
    EXPECT_EQ(bar->getPercent(), 100);
    bar->setPercent(-3);
    EXPECT_EQ(bar->getPercent(), 0);
    bar->setPercent(25);
    // The percentage does not shrink the widget: at 25 it still has the full texture size.
    EXPECT_EQ(bar->getContentSize(), Size(200, 20));
    EXPECT_EQ(bar->getDescription(), "LoadingBar");
}

TEST_F(TextInputTest, TextFieldOnlyKeepsItsSettings) {
    pf::ui::TextField* field = pf::ui::TextField::create("name", "Arial", 24);
    field->setContentSize(Size(300, 40));
    field->setMaxLengthEnabled(true);
    field->setMaxLength(8);
    field->setPasswordEnabled(true);
    EXPECT_EQ(field->getContentSize(), Size(300, 40));
    auto* copy = dynamic_cast<pf::ui::TextField*>(field->clone());
    // The cast succeeds only if clone() kept the concrete class.
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getPlaceHolder(), "name");
    EXPECT_EQ(copy->getMaxLength(), 8);
    EXPECT_TRUE(copy->isPasswordEnabled());
}

TEST_F(TextInputTest, WebViewAsksAtOnceAndFinishesInTheNextStep) {
    WebView* web = WebView::create();
    scene_->addChild(web);
    Strings calls;
    // The callback captures this by reference, so changing it later changes the answer to the next
    // load.
    bool allow = true;
    web->setOnShouldStartLoading([&](WebView*, const std::string& url) {
        calls.push_back("should " + url);
        return allow;
    });
    web->setOnDidFinishLoading([&](WebView*, const std::string& url) { calls.push_back("finish " + url); });
    web->setOnDidFailLoading([&](WebView*, const std::string& url) { calls.push_back("fail " + url); });
    web->loadURL("https://example.org/a");
    // The question is asked inside loadURL(), before any step; the finish callback needs one step
    // more.
    EXPECT_EQ(calls, (Strings{"should https://example.org/a"}));
    step();
    EXPECT_EQ(calls, (Strings{"should https://example.org/a", "finish https://example.org/a"}));
    allow = false;
    web->loadURL("https://example.org/b");
    step(2);
    // Two earlier entries plus the new question make three: a refused load reports neither finish
    // nor failure, even after two steps. The URL is recorded all the same.
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(web->getURL(), "https://example.org/b");
    allow = true;
    web->loadURL("");
    step();
    EXPECT_EQ(calls.back(), "fail ");
}

}  // namespace
