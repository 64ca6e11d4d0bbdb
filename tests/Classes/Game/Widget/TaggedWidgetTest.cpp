/*
 * Checks the lookup of a typed widget by tag or by name in a small tree where the text is a
 * grandchild of the root. A hit gives back that very widget and logs nothing, while a miss gives
 * null and logs one line starting with the name passed last, here "Owner". Set-up empties the log,
 * so a test compares only its own lines.
 */
#include <gtest/gtest.h>

#include "Game/Widget/TaggedWidget.h"
#include "pf/base/Log.h"
#include "pf/base/Ref.h"
#include "pf/ui/Button.h"
#include "pf/ui/Text.h"

namespace {

// A root holding a text named "caption" with tag 7, below a plain node.
class TaggedWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::LogRecorder::clear();
        root_ = pf::Node::create();
        pf::Node* middle = pf::Node::create();
        root_->addChild(middle);
        text_ = pf::ui::Text::create();
        text_->setName("caption");
        text_->setTag(7);
        middle->addChild(text_);
    }
    void TearDown() override { pf::AutoreleasePool::getInstance().drain(); }

    pf::Node* root_ = nullptr;
    pf::ui::Text* text_ = nullptr;
};

TEST_F(TaggedWidgetTest, FindsTheWidgetByTagOrNameDeepBelowTheRootWithoutLogging) {
    EXPECT_EQ(findTaggedWidget<pf::ui::Text>(root_, 7, "Owner"), text_);
    EXPECT_EQ(findNamedWidget<pf::ui::Text>(root_, "caption", "Owner"), text_);
    EXPECT_TRUE(pf::LogRecorder::lines().empty());
}

TEST_F(TaggedWidgetTest, AMissingOrDifferentlyTypedWidgetIsLoggedAndGivesNull) {
    // The name does exist, but on a Text, so asking for a Button is a miss.
    EXPECT_EQ(findNamedWidget<pf::ui::Button>(root_, "caption", "Owner"), nullptr);
    EXPECT_EQ(findNamedWidget<pf::ui::Text>(root_, "absent", "Owner"), nullptr);
    EXPECT_EQ(findNamedWidget<pf::ui::Text>(nullptr, "caption", "Owner"), nullptr);
    EXPECT_EQ(findTaggedWidget<pf::ui::Button>(root_, 7, "Owner"), nullptr);
    // One line per failed call, in call order; a null root reads the same as a wrong type.
    EXPECT_EQ(pf::LogRecorder::lines(),
              (std::vector<std::string>{"Owner: no widget named caption", "Owner: no widget named absent",
                                        "Owner: no widget named caption", "Owner: no widget with tag 7"}));
}

}  // namespace
