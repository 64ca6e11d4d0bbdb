/*
 * Feeds small JSON layouts to LayoutLoader and inspects the node trees it builds. A test writes
 * its files to a temporary directory at the head of the search list and loads them by name. The
 * loader then picks a reader from ObjectFactory for each entry, builds children before handing
 * their parent to the callback, and binds button callbacks through handlers in the tree. Search
 * paths, parsed-file cache and reader registry are shared by the process, so the fixture and the
 * tests restore what they change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameFixture.h"
#include "pf/event/TouchInjector.h"
#include "pf/files/FileUtils.h"
#include "pf/graphics/ParticleSystemQuad.h"
#include "pf/graphics/Sprite.h"
#include "pf/loader/ComExtensionData.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/loader/ListViewReader.h"
#include "pf/loader/ObjectFactory.h"
#include "pf/scene/Layer.h"
#include "pf/scene/Scene.h"
#include "pf/ui/Button.h"
#include "pf/ui/CheckBox.h"
#include "pf/ui/ImageView.h"
#include "pf/ui/LayoutComponent.h"
#include "pf/ui/ListView.h"
#include "pf/ui/LoadingBar.h"
#include "pf/ui/PageView.h"
#include "pf/ui/Text.h"
#include "pf/ui/TextField.h"
#include "pf/ui/WidgetCallbackHandler.h"
#include "support/TestEnvironment.h"

namespace {

using pf::LayoutLoader;
using pf::LogRecorder;
using pf::Node;

// Layout files live in a fresh directory searched before the resource root.
class LayoutLoaderTest : public pf::test::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        savedPaths_ = files()->getSearchPaths();
        // The temporary directory goes first so that test files win over resources of the same
        // name; the old paths stay behind it for everything else.
        std::vector<std::string> paths{dir_.path()};
        paths.insert(paths.end(), savedPaths_.begin(), savedPaths_.end());
        files()->setSearchPaths(paths);
        // Parsed files are cached across tests, so one left from an earlier test could be served
        // instead of the file written here.
        LayoutLoader::purgeCache();
    }
    void TearDown() override {
        // Drops the trees parsed from this test's files before the search list stops pointing at
        // them.
        LayoutLoader::purgeCache();
        files()->setSearchPaths(savedPaths_);
        FrameFixture::TearDown();
    }
    static pf::FileUtils* files() { return pf::FileUtils::getInstance(); }
    void write(const std::string& name, const std::string& json) const { dir_.write(name, json); }

    // Builds `file`, recording the name of every node called back.
    Node* load(const std::string& file) {
        // Names pile up over all loads within a test. The cast is used unchecked, so the callback
        // must receive nodes.
        return LayoutLoader::createNode(
            file, [this](pf::Ref* object) { calledBack_.push_back(dynamic_cast<Node*>(object)->getName()); });
    }

    pf::test::TempDir dir_;
    std::vector<std::string> calledBack_;

private:
    std::vector<std::string> savedPaths_;
};

// Registers a reader for the test's lifetime and removes it afterwards.
class ScopedReader {
public:
    ScopedReader(std::string name, pf::ObjectFactory::Creator creator) : name_(std::move(name)) {
        // Registration refuses a name already in use, so the name must be free; it has to match
        // the "class" of the layout entry plus "Reader".
        EXPECT_TRUE(pf::ObjectFactory::getInstance()->registerType(name_, std::move(creator)));
    }
    // Without this the test's reader would stay in the process-wide factory and a later test could
    // not register the same name.
    ~ScopedReader() { pf::ObjectFactory::getInstance()->removeType(name_); }

private:
    std::string name_;
};

TEST_F(LayoutLoaderTest, ChildrenAreCalledBackBeforeParentsAndRootNever) {
    write("Order.csb", R"({"layout": 1, "root": {"kind": "Node", "name": "R", "children": [
        {"kind": "Node", "name": "A", "children": [{"kind": "Node", "name": "A1"}]},
        {"kind": "Node", "name": "B"}]}})");
    // Copies the state at the moment of the callback, since parents and child counts go on
    // changing until the tree is finished.
    struct Seen {
        std::string name, parent;
        std::size_t children;
        bool parentAttached;
    };
    std::vector<Seen> seen;
    Node* root = LayoutLoader::createNode("Order.csb", [&](pf::Ref* object) {
        auto* node = dynamic_cast<Node*>(object);
        seen.push_back({node->getName(), node->getParent()->getName(), node->getChildrenCount(),
                        node->getParent()->getParent() != nullptr});
    });
    ASSERT_NE(root, nullptr);
    // An assertion, because the lines below index three entries. Three nodes below the root give
    // three calls, so the root is not reported.
    ASSERT_EQ(seen.size(), 3u);
    // A1 is called back inside A before A itself is attached to R.
    EXPECT_EQ(seen[0].name, "A1");
    EXPECT_EQ(seen[0].parent, "A");
    // A1 already has A as its parent, but A has none yet. A callback therefore cannot walk up to
    // the root of the tree.
    EXPECT_FALSE(seen[0].parentAttached);
    // A arrives complete, with its child.
    EXPECT_EQ(seen[1].name, "A");
    EXPECT_EQ(seen[1].parent, "R");
    EXPECT_EQ(seen[1].children, 1u);
    EXPECT_EQ(seen[2].name, "B");
    EXPECT_EQ(root->getName(), "R");
    EXPECT_EQ(root->getParent(), nullptr);
    // The returned root is autoreleased, so a caller must attach or retain it before the pool is
    // drained.
    EXPECT_TRUE(pf::AutoreleasePool::getInstance().contains(root));
    ASSERT_EQ(root->getChildrenCount(), 2u);
    EXPECT_EQ(root->getChildren()[0]->getName(), "A");
    EXPECT_EQ(root->getChildren()[1]->getName(), "B");
}

TEST_F(LayoutLoaderTest, WithoutCallbackBuildsTheSameTree) {
    write("Plain.csb",
          R"({"root": {"kind": "Node", "name": "R", "children": [{"kind": "Node", "name": "A"}]}})");
    Node* root = LayoutLoader::createNode("Plain.csb");
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->getChildByName("A"), nullptr);
}

TEST_F(LayoutLoaderTest, ProjectNodeNestsFileWithSameCallbackAndOuterKeysWin) {
    // Sets tag, position and z, so that the outer file can override two of them and leave the
    // third alone.
    write("Top.csb", R"({"root": {"kind": "Node", "name": "top", "tag": 5, "position": [1, 2], "z": 3,
        "children": [{"kind": "Node", "name": "topChild"}]}})");
    write("Outer.csb", R"({"root": {"kind": "Node", "name": "R", "children": [
        {"kind": "ProjectNode", "file": "Top.csb", "tag": 868, "position": [10, 20]},
        {"kind": "Node", "name": "after"}]}})");
    Node* root = load("Outer.csb");
    ASSERT_NE(root, nullptr);
    // The root of the nested file is called back, because seen from Outer.csb it is a child. Only
    // the outermost root goes unreported.
    EXPECT_EQ(calledBack_, (std::vector<std::string>{"topChild", "top", "after"}));
    // Found under 868, so the outer tag replaced the 5 from Top.csb.
    Node* top = root->getChildByTag(868);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getName(), "top");  // not overridden: the outer entry sets no name
    EXPECT_EQ(top->getPosition(), pf::Vec2(10, 20));
    // The outer entry gives no z, so the value from the nested file survives.
    EXPECT_EQ(top->getLocalZOrder(), 3);
    EXPECT_NE(top->getChildByName("topChild"), nullptr);
}

TEST_F(LayoutLoaderTest, FileNestedInItselfIsRefused) {
    // The file names itself as a child. Without the refusal, loading would recurse without end.
    write("Self.csb", R"({"root": {"kind": "Node", "name": "R", "children": [
        {"kind": "ProjectNode", "file": "Self.csb"}, {"kind": "Node", "name": "kept"}]}})");
    Node* root = load("Self.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(LogRecorder::contains("layout Self.csb: nested in itself"));
    // Only the offending entry is dropped; its sibling is still built and reported.
    EXPECT_EQ(calledBack_, std::vector<std::string>{"kept"});
}

TEST_F(LayoutLoaderTest, ContainerChildrenBecomeItemsPagesAndInnerContent) {
    // Covers three containers whose children do not simply hang below the node itself: list items,
    // pages and the inner container of a scroll view.
    write("Containers.csb", R"({"root": {"kind": "Node", "name": "R", "children": [
        {"kind": "ListView", "name": "list", "size": [200, 300], "children": [
            {"kind": "Layout", "name": "i0", "size": [200, 50]},
            {"kind": "Layout", "name": "i1", "size": [200, 50]},
            {"kind": "Node", "name": "plain"}]},
        {"kind": "PageView", "name": "pages", "size": [100, 100], "children": [
            {"kind": "Layout", "name": "p0"}, {"kind": "Layout", "name": "p1"}]},
        {"kind": "ScrollView", "name": "scroll", "size": [100, 100], "children": [
            {"kind": "Text", "name": "content"}]}]}})");
    Node* root = load("Containers.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(calledBack_, (std::vector<std::string>{"i0", "i1", "plain", "list", "p0", "p1", "pages",
                                                     "content", "scroll"}));
    auto* list = dynamic_cast<pf::ui::ListView*>(root->getChildByName("list"));
    ASSERT_NE(list, nullptr);
    // Three children but two items: the entries of kind Layout count as items, while the plain
    // Node does not.
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(list->getItem(0)->getName(), "i0");
    EXPECT_EQ(list->getItem(1)->getName(), "i1");
    EXPECT_EQ(list->getItem(0)->getParent(), list->getInnerContainer());
    // The plain node is not lost; it sits in the inner container next to the items.
    EXPECT_EQ(list->getInnerContainer()->getChildByName("plain")->getParent(), list->getInnerContainer());
    auto* pages = dynamic_cast<pf::ui::PageView*>(root->getChildByName("pages"));
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->getPages().size(), 2u);
    EXPECT_EQ(pages->getPages().at(1)->getName(), "p1");
    auto* scroll = dynamic_cast<pf::ui::ScrollView*>(root->getChildByName("scroll"));
    ASSERT_NE(scroll, nullptr);
    // Scroll content must be searched for in the inner container, which is where the loader puts
    // it.
    EXPECT_NE(scroll->getInnerContainer()->getChildByName("content"), nullptr);
}

TEST_F(LayoutLoaderTest, UnknownClassFallsBackToKindReader) {
    // The reader name is built from "class" first, MysteryLayer + "Reader", and from "kind" if
    // that is not registered, Layer + "Reader". The fallback is logged but still gives a usable
    // node.
    write("Mystery.csb", R"({"root": {"kind": "Layer", "class": "MysteryLayer", "name": "R"}})");
    Node* root = load("Mystery.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(LogRecorder::contains("layout Mystery.csb: no reader MysteryLayerReader, using LayerReader"));
    EXPECT_NE(dynamic_cast<pf::Layer*>(root), nullptr);
    EXPECT_EQ(root->getName(), "R");
}

TEST_F(LayoutLoaderTest, UnknownKindAndNullReaderDropTheSubtree) {
    // Registers a reader that exists but returns null, to tell that case apart from having no
    // reader at all.
    ScopedReader nullReader("NothingReader", [] {
        struct NothingReader : pf::NodeReader {
            Node* createNodeWithOptions(const pf::LayoutNode&) override { return nullptr; }
        };
        // A function-local static that is not deleted, so the factory hands out the same reader on
        // each request.
        static NothingReader* reader = new NothingReader;
        return static_cast<pf::Ref*>(reader);
    });
    write("Drop.csb", R"({"root": {"kind": "Node", "name": "R", "children": [
        {"kind": "Gadget", "name": "g", "children": [{"kind": "Node", "name": "lost"}]},
        {"kind": "Node", "class": "Nothing", "name": "n", "children": [{"kind": "Node", "name": "lost2"}]},
        {"kind": "Node", "name": "kept"}]}})");
    Node* root = load("Drop.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(LogRecorder::contains("layout Drop.csb: no reader GadgetReader"));
    // Neither "lost" nor "lost2" shows up: without a parent node the children are dropped along
    // with it, and loading goes on with the next sibling.
    EXPECT_EQ(calledBack_, std::vector<std::string>{"kept"});
    EXPECT_EQ(root->getChildrenCount(), 1u);
}

// A list view of the game's own, built in place of every stock one.
class OwnListView : public pf::ui::ListView {};

class OwnListViewReader : public pf::ListViewReader {
public:
    static OwnListViewReader* getInstance() {
        static OwnListViewReader* instance = new OwnListViewReader;
        return instance;
    }
    // Only the creation differs. The inherited createAndSet then applies the options, so the
    // subclass needs no property code of its own.
    Node* createNodeWithOptions(const pf::LayoutNode& options) override {
        return createAndSet(pf::createAutoreleased<OwnListView>(), options);
    }
};

TEST_F(LayoutLoaderTest, ReplacedListViewReaderBuildsEveryListView) {
    pf::ObjectFactory* factory = pf::ObjectFactory::getInstance();
    auto own = [] { return static_cast<pf::Ref*>(OwnListViewReader::getInstance()); };
    // A name in use is refused and the old reader stays, so replacing one takes removeType
    // followed by registerType.
    EXPECT_FALSE(factory->registerType("ListViewReader", own));  // the first registration wins
    factory->removeType("ListViewReader");
    EXPECT_FALSE(factory->hasType("ListViewReader"));
    EXPECT_TRUE(factory->registerType("ListViewReader", own));
    write("Lists.csb", R"({"root": {"kind": "ListView", "name": "list", "props": {"itemMargin": 7},
        "children": [{"kind": "Layout", "name": "item"}]}})");
    Node* root = load("Lists.csb");
    // The stock reader goes back before the first assertion, because a failed ASSERT leaves the
    // test and later list views would then be built by the replacement.
    factory->removeType("ListViewReader");
    factory->registerType("ListViewReader",
                          [] { return static_cast<pf::Ref*>(pf::ListViewReader::getInstance()); });

    // The layout asks for plain "ListView", so the cast proves that the swapped reader built it
    // without any change to the file.
    auto* list = dynamic_cast<OwnListView*>(root);
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(list->getItemsMargin(), 7);  // the stock setter still applies the props
    EXPECT_EQ(list->getItems().size(), 1u);
    EXPECT_EQ(list->getName(), "list");
}

// A handler that answers "confirm" and "press" and records every question.
template <class Base>
class Handler : public Base, public pf::ui::WidgetCallbackHandler {
public:
    // The question is recorded before it is answered, so names that get no callback are visible as
    // well. Returning null leaves the button without one.
    pf::ui::Widget::ClickCallback onLocateClickCallback(const std::string& name) override {
        asked.push_back(name);
        if (name != "confirm") return nullptr;
        // Captures the handler itself, which must therefore outlive the button. Here the handler
        // is an ancestor of it.
        return [this](pf::Ref*) { ++clicks; };
    }
    pf::ui::Widget::TouchCallback onLocateTouchCallback(const std::string& name) override {
        asked.push_back(name);
        if (name != "press") return nullptr;
        return [this](pf::Ref*, pf::ui::Widget::TouchEventType type) { touches.push_back(type); };
    }
    // Shared by click and touch questions, in the order the loader asks them.
    std::vector<std::string> asked;
    int clicks = 0;
    std::vector<pf::ui::Widget::TouchEventType> touches;
};
using HandlerLayer = Handler<pf::Layer>;
using HandlerNode = Handler<Node>;

// Makes a factory function for a reader that builds T. The local struct and its static instance
// exist once per T, so readers for different types do not share state.
template <class T>
pf::ObjectFactory::Creator readerOf() {
    struct Reader : pf::NodeReader {
        Node* createNodeWithOptions(const pf::LayoutNode& options) override {
            // createAndSet applies the common options, so a handler node takes its name and
            // position from the layout like a stock node.
            return createAndSet(pf::createAutoreleased<T>(), options);
        }
    };
    return [] {
        static Reader* reader = new Reader;
        return static_cast<pf::Ref*>(reader);
    };
}

TEST_F(LayoutLoaderTest, ButtonCallbacksBindThroughNearestHandler) {
    ScopedReader layerReader("HandlerLayerReader", readerOf<HandlerLayer>());
    ScopedReader nodeReader("HandlerNodeReader", readerOf<HandlerNode>());
    // The buttons lie 200 apart and are 100 wide, so a tap hits one of them. Three hang directly
    // below the root handler and "inner" below a second handler, which tells nearest from
    // outermost.
    write("Buttons.csb", R"({"root": {"kind": "Layer", "class": "HandlerLayer", "children": [
        {"kind": "Button", "name": "ok", "position": [100, 100], "size": [100, 50],
         "callback": {"type": "Click", "name": "confirm"}, "props": {"scale9": true}},
        {"kind": "Button", "name": "unbound", "position": [300, 100], "size": [100, 50],
         "callback": {"type": "Click", "name": "nothing"}, "props": {"scale9": true}},
        {"kind": "Button", "name": "touch", "position": [500, 100], "size": [100, 50],
         "callback": {"type": "Touch", "name": "press"}, "props": {"scale9": true}},
        {"kind": "Node", "class": "HandlerNode", "name": "panel", "children": [
            {"kind": "Button", "name": "inner", "position": [700, 100], "size": [100, 50],
             "callback": {"type": "Click", "name": "confirm"}, "props": {"scale9": true}}]}]}})");
    pf::Scene* scene = pf::Scene::create();
    director()->runWithScene(scene);
    step();
    auto* root = dynamic_cast<HandlerLayer*>(load("Buttons.csb"));
    ASSERT_NE(root, nullptr);
    auto* panel = dynamic_cast<HandlerNode*>(root->getChildByName("panel"));
    ASSERT_NE(panel, nullptr);
    // The questions come in document order and while loading, before the tree joins the scene.
    // "confirm" is listed once, so the inner button's question stopped at the panel.
    EXPECT_EQ(root->asked, (std::vector<std::string>{"confirm", "nothing", "press"}));
    EXPECT_EQ(panel->asked, std::vector<std::string>{"confirm"});

    // Taps reach the buttons only once the tree belongs to the running scene.
    scene->addChild(root);
    pf::TouchInjector::tap({100, 100});
    pf::TouchInjector::tap({300, 100});
    pf::TouchInjector::tap({500, 100});
    pf::TouchInjector::tap({700, 100});
    // One click from "ok". The tap on "unbound" runs nothing, and the inner button counts at the
    // panel instead of here.
    EXPECT_EQ(root->clicks, 1);
    EXPECT_EQ(panel->clicks, 1);
    using Type = pf::ui::Widget::TouchEventType;
    // A tap does not move, so no event comes between the start and the end of the touch.
    EXPECT_EQ(root->touches, (std::vector<Type>{Type::BEGAN, Type::ENDED}));
}

TEST_F(LayoutLoaderTest, NestedFileButtonsAskOnlyTheirOwnFile) {
    ScopedReader layerReader("HandlerLayerReader", readerOf<HandlerLayer>());
    ScopedReader nodeReader("HandlerNodeReader", readerOf<HandlerNode>());
    // Its root is a handler itself, so the button finds its answer within the file.
    write("OwnHandler.csb", R"({"root": {"kind": "Node", "class": "HandlerNode", "children": [
        {"kind": "Button", "callback": {"type": "Click", "name": "own"}}]}})");
    // Has no handler of its own, which shows whether the search climbs into the file that includes
    // it.
    write("NoHandler.csb", R"({"root": {"kind": "Node", "children": [
        {"kind": "Button", "callback": {"type": "Click", "name": "orphan"}}]}})");
    write("Host.csb", R"({"root": {"kind": "Layer", "class": "HandlerLayer", "children": [
        {"kind": "ProjectNode", "file": "OwnHandler.csb", "name": "own"},
        {"kind": "ProjectNode", "file": "NoHandler.csb", "name": "none"}]}})");
    auto* root = dynamic_cast<HandlerLayer*>(load("Host.csb"));
    ASSERT_NE(root, nullptr);
    auto* own = dynamic_cast<HandlerNode*>(root->getChildByName("own"));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->asked, std::vector<std::string>{"own"});
    // The host is a handler and an ancestor of both buttons, yet it is not asked. The search ends
    // at the root of the nested file, so a nested layout must bring its own handler.
    EXPECT_TRUE(root->asked.empty());
}

TEST_F(LayoutLoaderTest, UnreadableFilesGiveNullWithTheirLogLine) {
    // Three kinds of failure: a file that does not exist, one that is not valid JSON, and one that
    // parses but has no "root".
    write("Bad.csb", "{]");
    write("NoRoot.csb", R"({"layout": 1})");
    struct Case {
        const char* file;
        const char* line;
    };
    const Case cases[] = {
        {"Missing.csb", "layout: cannot read Missing.csb"},
        {"Bad.csb", "layout Bad.csb: parse error 4 at 1"},
        {"NoRoot.csb", "layout NoRoot.csb: no root"},
    };
    for (const Case& c : cases) {
        // Clears the log for each case, so that a line from an earlier one cannot satisfy the
        // check.
        LogRecorder::clear();
        EXPECT_EQ(load(c.file), nullptr) << c.file;
        EXPECT_TRUE(LogRecorder::contains(c.line)) << c.line;
    }
    EXPECT_TRUE(calledBack_.empty());
    // Failed files are not cached, not even the one that parsed. A corrected file is therefore
    // read on the next load.
    EXPECT_EQ(LayoutLoader::getCachedFileCount(), 0u);
}

TEST_F(LayoutLoaderTest, ParsedFileIsCachedUntilPurge) {
    write("Cached.csb", R"({"root": {"kind": "Node", "name": "first"}})");
    EXPECT_EQ(load("Cached.csb")->getName(), "first");
    EXPECT_EQ(LayoutLoader::getCachedFileCount(), 1u);
    // Changes the file on disk under the same name, which the cache does not notice.
    write("Cached.csb", R"({"root": {"kind": "Node", "name": "second"}})");
    // A new tree is built from the parsed data; what is cached is the parse result and not the
    // node.
    Node* again = load("Cached.csb");
    EXPECT_EQ(again->getName(), "first");  // built from the cached tree, not re-read
    LayoutLoader::purgeCache();
    EXPECT_EQ(LayoutLoader::getCachedFileCount(), 0u);
    EXPECT_EQ(load("Cached.csb")->getName(), "second");
}

TEST_F(LayoutLoaderTest, CommonKeysAreApplied) {
    // "n" carries the keys that suit a plain node, "b" those that need a widget, and "s" a
    // sprite's flip flag. One file thus covers the shared keys of the readers.
    write("Common.csb", R"({"root": {"kind": "Node", "children": [
        {"kind": "Node", "name": "n", "tag": 7, "actionTag": 12, "z": -2, "position": [10, 20],
         "size": [30, 40], "anchor": [0.25, 0.75], "ignoreAnchor": true, "scale": [2, 3], "rotation": 45,
         "visible": false, "opacity": 128, "color": [1, 2, 3], "cascadeOpacity": true, "cascadeColor": true,
         "customProperty": "hello",
         "layout": {"percentPosition": [0.5, 0.25], "usePercentPosition": true, "percentSize": [1, 0.5],
                    "usePercentSize": true, "margins": {"left": 4, "top": 6}, "stretchWidth": true,
                    "centerVertical": true}},
        {"kind": "Button", "name": "b", "touchEnabled": false, "enabled": false, "scale": 0.5,
         "callback": {"type": "Click", "name": "go"}},
        {"kind": "Sprite", "name": "s", "flipX": true}]}})");
    Node* root = load("Common.csb");
    ASSERT_NE(root, nullptr);
    Node* n = root->getChildByName("n");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->getTag(), 7);
    EXPECT_EQ(n->getLocalZOrder(), -2);
    EXPECT_EQ(n->getPosition(), pf::Vec2(10, 20));
    EXPECT_EQ(n->getContentSize(), pf::Size(30, 40));
    EXPECT_EQ(n->getAnchorPoint(), pf::Vec2(0.25f, 0.75f));
    EXPECT_TRUE(n->isIgnoreAnchorPointForPosition());
    // "scale" may be a pair for x and y, as here, or one number for both, as on the button below.
    EXPECT_FLOAT_EQ(n->getScaleX(), 2);
    EXPECT_FLOAT_EQ(n->getScaleY(), 3);
    EXPECT_FLOAT_EQ(n->getRotation(), 45);
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(n->getOpacity(), 128);
    EXPECT_EQ(n->getColor(), (pf::Color3B{1, 2, 3}));
    EXPECT_TRUE(n->isCascadeOpacityEnabled());
    EXPECT_TRUE(n->isCascadeColorEnabled());
    // The action tag is separate from the node's tag, 12 against 7, and lives in an extension data
    // component attached to the node.
    ASSERT_NE(pf::ComExtensionData::getFor(n), nullptr);
    EXPECT_EQ(pf::ComExtensionData::getFor(n)->getActionTag(), 12);
    EXPECT_EQ(pf::getCustomProperty(n), "hello");
    // The "layout" block ends up in a component of its own, which has to be fetched from the node.
    const pf::ui::LayoutComponent* layout = pf::ui::LayoutComponent::getLayoutComponent(n);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->getPercentPosition(), pf::Vec2(0.5f, 0.25f));
    EXPECT_TRUE(layout->isUsePercentPosition());
    EXPECT_EQ(layout->getPercentSize(), pf::Vec2(1, 0.5f));
    EXPECT_TRUE(layout->isUsePercentSize());
    // Naming a margin also pins that edge. "left" and "top" are given and pinned; "right" is
    // absent and stays free.
    EXPECT_TRUE(layout->isPinLeft());
    EXPECT_TRUE(layout->isPinTop());
    EXPECT_FALSE(layout->isPinRight());
    EXPECT_FLOAT_EQ(layout->getLeftMargin(), 4);
    EXPECT_FLOAT_EQ(layout->getTopMargin(), 6);
    EXPECT_TRUE(layout->isStretchWidthEnabled());
    EXPECT_TRUE(layout->isCenterVertical());
    EXPECT_FALSE(layout->isCenterHorizontal());

    auto* button = dynamic_cast<pf::ui::Button*>(root->getChildByName("b"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isTouchEnabled());
    EXPECT_FALSE(button->isEnabled());
    // The single number 0.5 has reached the y scale as well.
    EXPECT_FLOAT_EQ(button->getScaleY(), 0.5f);
    // No handler exists in this file, but the button still keeps the type and name of its
    // callback.
    EXPECT_EQ(button->getCallbackType(), "Click");
    EXPECT_EQ(button->getCallbackName(), "go");
    auto* sprite = dynamic_cast<pf::Sprite*>(root->getChildByName("s"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_FALSE(sprite->isFlippedY());
}

TEST_F(LayoutLoaderTest, BadValuesAreLoggedAndLeftOut) {
    // Three different faults: a tag of the wrong type, a position with one number instead of two,
    // and an opacity above 255.
    write("Values.csb", R"({"root": {"kind": "Node", "name": "R", "tag": "seven", "position": [1],
        "opacity": 300, "props": {"x": 1}}})");
    Node* root = load("Values.csb");
    ASSERT_NE(root, nullptr);
    // A bad value leaves the default in place: opacity ends at 255 because it was never changed,
    // which only looks like clamping. The node itself is still built.
    EXPECT_EQ(root->getTag(), Node::INVALID_TAG);
    EXPECT_EQ(root->getPosition(), pf::Vec2::ZERO);
    EXPECT_EQ(root->getOpacity(), 255);
    for (const char* key : {"tag", "position", "opacity"})
        EXPECT_TRUE(LogRecorder::contains(std::string("layout Values.csb: bad ") + key)) << key;
}

TEST_F(LayoutLoaderTest, KindPropsAreApplied) {
    // One entry per kind with "props" of its own. Pictures below Missing/ do not resolve, which
    // checks that a lacking resource does not cost the node.
    write("Props.csb", R"({"root": {"kind": "Node", "children": [
        {"kind": "Text", "name": "text", "props": {"text": "Hi", "fontName": "Arial", "fontSize": 28,
         "textColor": [1, 2, 3, 4], "hAlign": "center", "vAlign": "bottom",
         "outline": {"color": [9, 9, 9], "width": 2}}},
        {"kind": "Button", "name": "button", "props": {"normal": "Common/btnGreen.png",
         "pressed": {"frame": "btn_p.png"}, "title": "OK", "titleFontSize": 30, "titleColor": [5, 6, 7],
         "zoomScale": 0.2}},
        {"kind": "ImageView", "name": "image", "props": {"image": "Missing/picture.png"}},
        {"kind": "LoadingBar", "name": "bar", "props": {"percent": 150, "direction": "right"}},
        {"kind": "CheckBox", "name": "box", "props": {"selected": true}},
        {"kind": "TextField", "name": "field", "props": {"placeholder": "name", "maxLengthEnabled": true,
         "maxLength": 12, "password": true}},
        {"kind": "Sprite", "name": "sprite", "props": {"file": "Missing/sprite.png"}},
        {"kind": "Layout", "name": "panel", "props": {"bgColor": [10, 20, 30], "bgOpacity": 100,
         "clipping": true}},
        {"kind": "ScrollView", "name": "scroll", "size": [100, 100], "props": {"direction": "horizontal",
         "innerSize": [400, 100], "bounce": true}},
        {"kind": "Particle", "name": "particle", "props": {"plist": "Missing/fire.plist"}}]}})");
    Node* root = load("Props.csb");
    ASSERT_NE(root, nullptr);
    auto* text = dynamic_cast<pf::ui::Text*>(root->getChildByName("text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Hi");
    EXPECT_FLOAT_EQ(text->getFontSize(), 28);
    // A text colour may carry a fourth number for alpha; the outline colour in the same entry has
    // three.
    EXPECT_EQ(text->getTextColor(), (pf::Color4B{1, 2, 3, 4}));
    EXPECT_EQ(text->getTextHorizontalAlignment(), pf::TextHAlignment::CENTER);
    EXPECT_EQ(text->getTextVerticalAlignment(), pf::TextVAlignment::BOTTOM);
    EXPECT_TRUE(text->getLabel()->isOutlineEnabled());
    auto* button = dynamic_cast<pf::ui::Button*>(root->getChildByName("button"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getNormalFile().file, "Common/btnGreen.png");
    // A plain string names an image file, while an object with "frame" names a sprite frame, hence
    // the PLIST type. Both forms keep the name in the same field.
    EXPECT_EQ(button->getPressedFile().file, "btn_p.png");
    EXPECT_EQ(button->getPressedFile().type, pf::ui::Widget::TextureResType::PLIST);
    EXPECT_EQ(button->getTitleText(), "OK");
    EXPECT_FLOAT_EQ(button->getTitleFontSize(), 30);
    EXPECT_EQ(button->getTitleColor(), (pf::Color3B{5, 6, 7}));
    EXPECT_FLOAT_EQ(button->getZoomScale(), 0.2f);
    auto* image = dynamic_cast<pf::ui::ImageView*>(root->getChildByName("image"));
    ASSERT_NE(image, nullptr);  // built although its picture is missing
    EXPECT_EQ(image->getRenderFile().file, "Missing/picture.png");
    // The missing picture is logged under its name, and the widget still remembers which file was
    // asked for.
    EXPECT_TRUE(LogRecorder::contains("Missing/picture.png"));
    auto* bar = dynamic_cast<pf::ui::LoadingBar*>(root->getChildByName("bar"));
    ASSERT_NE(bar, nullptr);
    // Out-of-range percentages are clamped, 150 to 100, unlike the opacity in the test above,
    // which is rejected.
    EXPECT_FLOAT_EQ(bar->getPercent(), 100);
    EXPECT_EQ(bar->getDirection(), pf::ui::LoadingBar::Direction::RIGHT);
    auto* box = dynamic_cast<pf::ui::CheckBox*>(root->getChildByName("box"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isSelected());
    auto* field = dynamic_cast<pf::ui::TextField*>(root->getChildByName("field"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getPlaceHolder(), "name");
    EXPECT_TRUE(field->isMaxLengthEnabled());
    EXPECT_EQ(field->getMaxLength(), 12);
    EXPECT_TRUE(field->isPasswordEnabled());
    EXPECT_NE(dynamic_cast<pf::Sprite*>(root->getChildByName("sprite")), nullptr);
    EXPECT_TRUE(LogRecorder::contains("Missing/sprite.png"));
    auto* panel = dynamic_cast<pf::ui::Layout*>(root->getChildByName("panel"));
    ASSERT_NE(panel, nullptr);
    // The layout gives only a colour and an opacity; setting the colour switches the background
    // type to solid.
    EXPECT_EQ(panel->getBackGroundColorType(), pf::ui::Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(panel->getBackGroundColor(), (pf::Color3B{10, 20, 30}));
    EXPECT_EQ(panel->getBackGroundColorOpacity(), 100);
    EXPECT_TRUE(panel->isClippingEnabled());
    auto* scroll = dynamic_cast<pf::ui::ScrollView*>(root->getChildByName("scroll"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getDirection(), pf::ui::ScrollView::Direction::HORIZONTAL);
    // The inner area is 400 wide in a view of 100, so there is something to scroll in the
    // horizontal direction.
    EXPECT_EQ(scroll->getInnerContainerSize(), pf::Size(400, 100));
    EXPECT_TRUE(scroll->isBounceEnabled());
    EXPECT_NE(dynamic_cast<pf::ParticleSystemQuad*>(root->getChildByName("particle")), nullptr);
}

TEST_F(LayoutLoaderTest, StockReadersAreRegistered) {
    // These names are a contract with layout files: kind + "Reader" has to be found here. A test
    // that swaps a stock reader must put it back for this check to hold.
    const char* names[] = {"NodeReader",       "LayerReader",      "SceneReader",      "SpriteReader",
                           "ButtonReader",     "TextReader",       "TextBMFontReader", "TextFieldReader",
                           "ImageViewReader",  "LoadingBarReader", "CheckBoxReader",   "LayoutReader",
                           "ScrollViewReader", "ListViewReader",   "PageViewReader",   "ParticleReader",
                           "ProjectNodeReader"};
    for (const char* name : names) {
        // The factory returns a general Ref, so the cast also checks that the registered object
        // really is a node reader.
        EXPECT_NE(dynamic_cast<pf::NodeReader*>(pf::ObjectFactory::getInstance()->createObject(name)),
                  nullptr)
            << name;
    }
    // An unknown name gives null, which is what lets the loader fall back or drop the entry.
    EXPECT_EQ(pf::ObjectFactory::getInstance()->createObject("NoSuchReader"), nullptr);
}

}  // namespace
