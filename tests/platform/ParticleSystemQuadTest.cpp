/*
 * Loads particle systems from small generated property lists and checks when they stop, counted in
 * exact frames. The fixture writes the texture and lists, then starts a scene, so a system added
 * afterwards ages with each step. Since 60 steps make a second, the 0.5 s burst should end in its
 * 30th step. Tests that detach a system, or step before attaching it, hold their own reference to
 * it.
 */
#include <gtest/gtest.h>

#include "ResourceFixture.h"
#include "pf/graphics/ParticleBatchNode.h"
#include "pf/graphics/ParticleSystemQuad.h"
#include "pf/graphics/Texture2D.h"
#include "pf/scene/Scene.h"

namespace {

using pf::ParticleSystemQuad;

// The duration is passed as text and goes in verbatim, and nothing is escaped, so arguments must
// already be valid XML content.
std::string particlePlist(const std::string& duration, int maxParticles, const std::string& texture) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>duration</key><real>" +
           duration + "</real><key>maxParticles</key><integer>" + std::to_string(maxParticles) +
           "</integer><key>textureFileName</key><string>" + texture +
           "</string><key>emissionRate</key><real>10</real></dict></plist>";
}

// A running scene; systems added to it between steps start counting in the next step.
class ParticleSystemQuadTest : public pf::test::ResourceFixture {
protected:
    // The base setup runs first because the files are written through the resource fixture. The
    // texture is named "star.png" inside the lists and is found in the same directory as they are.
    void SetUp() override {
        ResourceFixture::SetUp();
        write("Particle/star.png", pf::test::pngBytes(8, 8));
        write("Particle/burst.plist", particlePlist("0.5", 80, "star.png"));
        // A duration of -1 marks a system that runs until it is stopped.
        write("Particle/endless.plist", particlePlist("-1", 10, "star.png"));
        scene_ = pf::Scene::create();
        director()->runWithScene(scene_);
        step();
    }
    // The plist must be loadable, since the result is not checked for null. The scene owns the
    // system after the next step, so the returned pointer is valid only while it stays attached.
    ParticleSystemQuad* addSystem(const std::string& plist) {
        ParticleSystemQuad* system = ParticleSystemQuad::create(plist);
        scene_->addChild(system);
        return system;
    }

    pf::Scene* scene_ = nullptr;
};

TEST_F(ParticleSystemQuadTest, ReadsThePlist) {
    ParticleSystemQuad* system = ParticleSystemQuad::create("Particle/burst.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_FLOAT_EQ(system->getDuration(), 0.5f);
    EXPECT_EQ(system->getTotalParticles(), 80);
    EXPECT_EQ(system->getTextureFileName(), "star.png");
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPath(), pathOf("Particle/star.png"));
    // A system is active from creation, before it has a parent.
    EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleSystemQuadTest, MissingPlistGivesNull) {
    EXPECT_EQ(ParticleSystemQuad::create("Particle/none.plist"), nullptr);
    EXPECT_TRUE(pf::LogRecorder::contains("particle: cannot read Particle/none.plist"));
    // This file can be read but its key has no value, so it covers a parse failure as opposed to a
    // missing file.
    write("Particle/broken.plist", "<plist><dict><key>duration</key></dict></plist>");
    EXPECT_EQ(ParticleSystemQuad::create("Particle/broken.plist"), nullptr);
}

TEST_F(ParticleSystemQuadTest, InactiveInTheStepItsDurationElapses) {
    const std::uint64_t start = frame();
    ParticleSystemQuad* system = addSystem("Particle/burst.plist");
    // Stops one step short of 30 to pin the exact boundary: still active after 29 steps, inactive
    // after the next.
    step(29);
    EXPECT_TRUE(system->isActive());
    step();
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(frame(), start + 30);
    EXPECT_EQ(system->getParent(), scene_);  // no auto-removal unless asked
}

TEST_F(ParticleSystemQuadTest, AutoRemoveOnFinishLeavesTheParent) {
    const std::uint64_t start = frame();
    ParticleSystemQuad* system = addSystem("Particle/burst.plist");
    system->setAutoRemoveOnFinish(true);
    // Removal would otherwise drop the last reference, and getParent() is read after it.
    system->retain();
    std::uint64_t removedAt = 0;
    // The limit of 40 ends the loop if removal never happens; removedAt then stays 0, which cannot
    // equal start + 30.
    for (int i = 0; i < 40 && !removedAt; ++i) {
        step();
        if (!system->getParent()) removedAt = frame();
    }
    EXPECT_EQ(removedAt, start + 30);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    system->release();
}

TEST_F(ParticleSystemQuadTest, ForeverUntilStoppedAndResetRestartsTheCount) {
    ParticleSystemQuad* endless = addSystem("Particle/endless.plist");
    // 600 steps are ten seconds, far past the burst's length.
    step(600);
    EXPECT_TRUE(endless->isActive());
    endless->stopSystem();
    EXPECT_FALSE(endless->isActive());

    ParticleSystemQuad* burst = addSystem("Particle/burst.plist");
    step(20);
    // Twenty of the 30 steps are used up here. If the count went on, the system would stop after
    // ten more; a restart gives it a full 30.
    burst->resetSystem();
    const std::uint64_t reset = frame();
    step(29);
    EXPECT_TRUE(burst->isActive());
    step();
    EXPECT_FALSE(burst->isActive());
    EXPECT_EQ(frame(), reset + 30);
}

TEST_F(ParticleSystemQuadTest, TimeWaitsForEntry) {
    ParticleSystemQuad* system = ParticleSystemQuad::create("Particle/burst.plist");
    system->retain();
    // More than three times the duration passes without a parent, yet elapsed time stays at 0, so
    // the full 30 steps still follow entry.
    step(100);
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getElapsed(), 0);
    scene_->addChild(system);
    step(30);
    EXPECT_FALSE(system->isActive());
    system->release();
}

TEST_F(ParticleSystemQuadTest, BatchNodeRecordsTextureAndCapacity) {
    pf::Texture2D* texture = pf::TextureCache::getInstance()->addImage("Particle/star.png");
    pf::ParticleBatchNode* batch = pf::ParticleBatchNode::createWithTexture(texture, 40);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getTexture(), texture);
    EXPECT_EQ(batch->getCapacity(), 40);
    // The burst allows 80 particles, twice the batch's capacity of 40, and is still accepted as a
    // child.
    batch->addChild(ParticleSystemQuad::create("Particle/burst.plist"));
    EXPECT_EQ(batch->getChildrenCount(), 1u);
    // A batch cannot be made without a texture: null in gives null out.
    EXPECT_EQ(pf::ParticleBatchNode::createWithTexture(nullptr, 10), nullptr);
}

}  // namespace
