/*
 * Checks the reader template that turns a layout entry naming a class into an object of that
 * class. The fixture registers readers with the object factory, each test writes a small layout,
 * and the loader finds the reader by the class name plus "Reader", lets it create the node and
 * then applies the stored options. Two small node classes cover a creation that succeeds and one
 * that fails.
 */
#include <gtest/gtest.h>

#include "Classes/Reader/ReaderFixture.h"
#include "Reader/LayoutClassReader.h"
#include "Reader/LoginSceneReader.h"
#include "pf/loader/LayoutLoader.h"

namespace {

// Shared by all tests in the process, so a test that reads it must reset it first.
int probeCreations = 0;

class ProbeNode : public pf::Node {
public:
    static ProbeNode* create() {
        ++probeCreations;
        return pf::createAutoreleased<ProbeNode>();
    }
};

class FailingNode : public pf::Node {
public:
    static FailingNode* create() { return pf::createAutoreleased<FailingNode>(); }
    // A false result here makes create() fail, which is how the dropped entry is provoked.
    bool init() override { return false; }
};

// Each reader passes itself as the first template argument, which gives it an instance separate
// from those of other readers.
class ProbeNodeReader : public LayoutClassReader<ProbeNodeReader, ProbeNode> {};
class FailingNodeReader : public LayoutClassReader<FailingNodeReader, FailingNode> {};

class ClassReader : public ReaderFixture {
protected:
    void SetUp() override {
        ReaderFixture::SetUp();
        auto* factory = pf::ObjectFactory::getInstance();
        factory->registerType("ProbeNodeReader", [] { return ProbeNodeReader::getInstance(); });
        factory->registerType("FailingNodeReader", [] { return FailingNodeReader::getInstance(); });
        factory->registerType("LoginSceneReader", [] { return LoginSceneReader::getInstance(); });
    }
};

TEST_F(ClassReader, CreatesItsClassThenAppliesTheStoredOptions) {
    probeCreations = 0;
    dir_.write("Probe.csb", R"({"layout": 1, "root": {"kind": "Node", "class": "ProbeNode", "name": "probe",
        "tag": 5, "position": [10, 20], "scale": [2, 2], "visible": false}})");
    auto* node = dynamic_cast<ProbeNode*>(pf::LayoutLoader::createNode("Probe.csb"));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(probeCreations, 1);
    EXPECT_EQ(node->getName(), "probe");
    EXPECT_EQ(node->getTag(), 5);
    EXPECT_EQ(node->getPosition().x, 10);
    EXPECT_EQ(node->getPosition().y, 20);
    // Both axes are stored as 2, so the single scale value is well defined.
    EXPECT_EQ(node->getScale(), 2);
    EXPECT_FALSE(node->isVisible());
}

TEST_F(ClassReader, FailedCreateGivesNullAndTheEntryIsDroppedWithItsSubtree) {
    dir_.write("Failing.csb", R"({"layout": 1, "root": {"kind": "Node", "name": "root", "children": [
        {"kind": "Node", "class": "FailingNode", "name": "gone",
         "children": [{"kind": "Node", "name": "below"}]},
        {"kind": "Node", "name": "kept"}]}})");
    pf::Node* root = pf::LayoutLoader::createNode("Failing.csb");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 1u);
    EXPECT_EQ(root->getChildren().front()->getName(), "kept");
    // The search covers the whole tree, so a child of the failed node that was attached elsewhere
    // would be found too.
    EXPECT_EQ(pf::findDescendantByName(root, "below"), nullptr);
}

TEST_F(ClassReader, EachReaderIsItsOwnClassAndTheFactoryHandsItOut) {
    LoginSceneReader* reader = LoginSceneReader::getInstance();
    // The two reader types are unrelated, so their pointers can be compared only through the
    // common base.
    EXPECT_NE(static_cast<pf::Ref*>(reader), static_cast<pf::Ref*>(ProbeNodeReader::getInstance()));
    EXPECT_EQ(pf::ObjectFactory::getInstance()->createObject("LoginSceneReader"), reader);
}

TEST_F(ClassReader, LoginSceneFromALayoutKeepsItsOwnTagUnlessTheLayoutSetsOne) {
    dir_.write("LoginScene.csb", R"({"layout": 1, "root": {"kind": "Scene", "class": "LoginScene"}})");
    auto* scene = dynamic_cast<LoginScene*>(pf::LayoutLoader::createNode("LoginScene.csb"));
    ASSERT_NE(scene, nullptr);
    // The layout gives no tag, so this value has to come from the scene itself and survive the
    // loading of options.
    EXPECT_EQ(scene->getTag(), LoginScene::kTag);
}

}  // namespace
