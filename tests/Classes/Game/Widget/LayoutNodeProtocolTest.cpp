/*
 * Checks the order in which nodes built from a layout file are initialised, and the printer that
 * turns a node tree into variable declarations and bindings. For the first, the loader passes
 * nested nodes to csbNodeLoadCallback(), the caller initialises the root, and TraceNode notes its
 * name in `initTrace`, so that list is the order itself. For the second, the tests read back the
 * lines sent to the log. Both `initTrace` and the log are shared by the process and must be
 * emptied before they are compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Widget/LayoutNodeProtocol.h"
#include "Reader/LayoutClassReader.h"
#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/loader/ObjectFactory.h"
#include "pf/ui/Button.h"
#include "platform/FrameFixture.h"
#include "support/TestEnvironment.h"

namespace {

// Filled by TraceNode and shared by the tests; each one that reads it starts from an empty list.
std::vector<std::string> initTrace;

// A layout-built node that records its name when initialised.
class TraceNode : public pf::Node, public LayoutNodeProtocol {
public:
    static TraceNode* create() { return pf::createAutoreleased<TraceNode>(); }
    // Reads the name at the moment of the call, so it also shows which name a node had when it was
    // initialised.
    void initAfterCreateNode() override { initTrace.push_back(getName()); }
};

// Needs no code of its own: the base gets the reader and the node class as arguments and supplies
// getInstance().
class TraceNodeReader : public LayoutClassReader<TraceNodeReader, TraceNode> {};

// Not a node at all: it only gives the tests an object on which to call the protocol's parsing and
// printing functions.
class PlainProtocolUser : public LayoutNodeProtocol {
public:
    void initAfterCreateNode() override {}
};

// `children` is the JSON of finished entries joined by commas, and empty text gives an empty
// array. So entry("A", entry("A1")) is a node A holding a node A1.
std::string entry(const std::string& name, const std::string& children = "") {
    return R"({"kind": "Node", "class": "TraceNode", "name": ")" + name + R"(", "children": [)" + children +
           "]}";
}

std::string layoutFile(const std::string& root) { return R"({"layout": 1, "root": )" + root + "}"; }

class LayoutLoadOrder : public pf::test::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // The layouts name the class as TraceNode, while the reader that builds it is registered
        // with "Reader" at the end. Without this entry the loader could not make the nodes under
        // test.
        pf::ObjectFactory::getInstance()->registerType("TraceNodeReader",
                                                       [] { return TraceNodeReader::getInstance(); });
        savedPaths_ = pf::FileUtils::getInstance()->getSearchPaths();
        pf::FileUtils::getInstance()->addSearchPath(dir_.path(), true);
        initTrace.clear();
    }
    void TearDown() override {
        pf::FileUtils::getInstance()->setSearchPaths(savedPaths_);
        FrameFixture::TearDown();
    }
    // Loads `file` with the game's callback, then initialises the root as every caller does.
    void loadAndInitRoot(const std::string& file) {
        // A failed ASSERT leaves only this helper, not the test, which then goes on to compare the
        // trace.
        pf::Node* root = pf::LayoutLoader::createNode(file, csbNodeLoadCallback);
        ASSERT_NE(root, nullptr);
        // pf::Node and the protocol are unrelated bases, so only a dynamic cast can get from one
        // to the other; it gives null for a node without the protocol.
        auto* protocol = dynamic_cast<LayoutNodeProtocol*>(root);
        ASSERT_NE(protocol, nullptr);
        protocol->initAfterCreateNode();
    }

    pf::test::TempDir dir_;
    std::vector<std::string> savedPaths_;
};

TEST_F(LayoutLoadOrder, ChildrenBeforeParentsSiblingsInFileOrderRootLastByCaller) {
    // The tree is R with children A and B, and A1 below A. A1 comes before A, B follows because it
    // is later in the file, and R is last because the helper initialises it after loading.
    dir_.write("Order.csb", layoutFile(entry("R", entry("A", entry("A1")) + "," + entry("B"))));
    loadAndInitRoot("Order.csb");
    EXPECT_EQ(initTrace, (std::vector<std::string>{"A1", "A", "B", "R"}));
}

TEST_F(LayoutLoadOrder, LoaderNeverCallsBackTheRoot) {
    dir_.write("Lone.csb", layoutFile(entry("R", entry("A"))));
    // Calls the loader directly, without the helper, so R stays uninitialised. If the loader did
    // call it, each caller's own call would initialise the root twice.
    pf::Node* root = pf::LayoutLoader::createNode("Lone.csb", csbNodeLoadCallback);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(initTrace, (std::vector<std::string>{"A"}));
}

TEST_F(LayoutLoadOrder, NestedRootCalledBackOnceAfterItsDescendantsBeforeOuterParent) {
    dir_.write("Inner.csb", layoutFile(entry("N", entry("N1"))));
    // The inner file's root is called N there, but the outer file gives the nested node the name
    // P.
    dir_.write(
        "Outer.csb",
        layoutFile(entry("R", R"({"kind": "ProjectNode", "file": "Inner.csb", "name": "P"},)" + entry("B"))));
    loadAndInitRoot("Outer.csb");
    // P stands for the inner root, which already has its outer name when it is called. It appears
    // once, although it is the root of one file and a child in the other, and N does not appear.
    EXPECT_EQ(initTrace, (std::vector<std::string>{"N1", "P", "B", "R"}));
}

TEST(CsbNodeLoadCallback, InitialisesProtocolNodesAndIgnoresOthers) {
    // This test has no fixture to empty the list, so it does it here.
    initTrace.clear();
    // A null node is accepted and ignored, just like a node without the protocol.
    csbNodeLoadCallback(nullptr);
    pf::Node* plain = pf::Node::create();
    csbNodeLoadCallback(plain);
    EXPECT_TRUE(initTrace.empty());
    TraceNode* node = TraceNode::create();
    node->setName("T");
    csbNodeLoadCallback(node);
    EXPECT_EQ(initTrace, (std::vector<std::string>{"T"}));
    // No frame runs here to release the autoreleased nodes, so the pool is drained by hand.
    pf::AutoreleasePool::getInstance().drain();
}

TEST(LayoutNodeProtocol, ParseClassNameFromRunTimeTypeNames) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The first two are type names as GCC and Clang give them, the length followed by the name:
    // "HomeLayer" has 9 letters. The text after the digits is kept, so "ab3cd" gives "cd". Text
    // without digits, or with nothing after them as in "12", comes back unchanged.
    const Case cases[] = {
        {"9HomeLayer", "HomeLayer"},
        {"17CommonDialogLayer", "CommonDialogLayer"},
        {"HomeLayer", "HomeLayer"},
        {"12", "12"},
        {"", ""},
        {"ab3cd", "cd"},
    };
    PlainProtocolUser protocol;
    for (const Case& c : cases) EXPECT_EQ(protocol.parseClassName(c.text), c.expected) << c.text;
}

class BindingPrinter : public ::testing::Test {
protected:
    // The tests compare the whole log, so lines left by earlier tests would make them fail.
    void SetUp() override { pf::LogRecorder::clear(); }
    void TearDown() override { pf::AutoreleasePool::getInstance().drain(); }

    PlainProtocolUser protocol_;
};

TEST_F(BindingPrinter, TreeWithoutBoundNamesPrintsOnlyBannersAndEmptyLines) {
    pf::Node* root = pf::Node::create();
    pf::Node* child = pf::Node::create();
    // The name has no leading underscore, unlike the names in the next tests, so the node is
    // passed over.
    child->setName("title");
    root->addChild(child);
    protocol_.printAllBindingWidget(root, "9HomeLayer");
    // The empty line in each block stays even with nothing to print; it divides the variables from
    // the handlers.
    const std::vector<std::string> expected = {
        "//-------------------------------HomeLayer Header Variable-------------------------------",
        "",
        "//-----------------------------------------------------------------------------",
        "-------------------------------HomeLayer CPP Variable----------------------------------",
        "",
        "-----------------------------------------------------------------------------",
    };
    EXPECT_EQ(pf::LogRecorder::lines(), expected);
}

TEST_F(BindingPrinter, OkButtonUnderHomeLayerPrintsDeclarationsBindingsAndHandlers) {
    pf::Node* root = pf::Node::create();
    pf::ui::Button* button = pf::ui::Button::create();
    button->setName("_okButton");
    button->setTag(7);
    root->addChild(button);
    protocol_.printAllBindingWidget(root, "9HomeLayer");
    // The names derive from the node: `_okButton` is the variable, and without its underscore and
    // with "ButtonPressed" added it becomes the handler okButtonButtonPressed. The tag 7 set above
    // is how the printed binding finds the node again, and the class name comes from "9HomeLayer"
    // without its digit.
    const std::vector<std::string> expected = {
        "//-------------------------------HomeLayer Header Variable-------------------------------",
        "Button *_okButton;",
        "",
        "void okButtonButtonPressed(pf::Ref* sender);",
        "//-----------------------------------------------------------------------------",
        "-------------------------------HomeLayer CPP Variable----------------------------------",
        "_okButton = dynamic_cast<Button*>(pf::findDescendantByTag(this, 7));",
        "_okButton->addClickEventListener([this](pf::Ref* sender) { "
        "HomeLayer::okButtonButtonPressed(sender); });",
        "",
        "void HomeLayer::okButtonButtonPressed(pf::Ref* sender) {}",
        "-----------------------------------------------------------------------------",
    };
    EXPECT_EQ(pf::LogRecorder::lines(), expected);
}

TEST_F(BindingPrinter, PlainNodeDescriptionGivesNodeTypeAndDescendantsComeFirst) {
    pf::Node* root = pf::Node::create();
    pf::Node* panel = pf::Node::create();
    panel->setName("_panel");
    pf::Node* inner = pf::Node::create();
    inner->setName("_inner");
    panel->addChild(inner);
    root->addChild(panel);
    std::vector<std::string> lines;
    // Called directly, so no banners are printed and the class name is passed already parsed.
    protocol_.printNodeChild(root, 0, lines, "HomeLayer");
    // `_inner` is printed before the `_panel` that holds it, and the unnamed root is left out.
    // Plain nodes add nothing to `lines`, which therefore stays empty.
    EXPECT_EQ(pf::LogRecorder::lines(), (std::vector<std::string>{"Node *_inner;", "Node *_panel;"}));
    EXPECT_TRUE(lines.empty());
}

TEST_F(BindingPrinter, NullNodePrintsNothing) {
    // Unlike a tree without bound names, which still prints its six lines, a null node must not
    // even print the banners.
    protocol_.printAllBindingWidget(nullptr, "9HomeLayer");
    EXPECT_TRUE(pf::LogRecorder::lines().empty());
}

}  // namespace
