/*
 * Builds particle systems from layout options, loading them from a plist when one is given, and
 * sets their blend function before the common node props.
 */
#include "pf/loader/ParticleReader.h"

#include "pf/graphics/ParticleSystemQuad.h"

namespace pf {

ParticleReader* ParticleReader::getInstance() {
    static ParticleReader* instance = new ParticleReader;
    return instance;
}

Node* ParticleReader::createNodeWithOptions(const LayoutNode& options) {
    ParticleSystemQuad* particles = nullptr;
    if (auto plist = options.propString("plist")) particles = ParticleSystemQuad::create(*plist);
    // Covers both a missing plist and one that create could not turn into a system. The layout
    // then still gets a node, one with room for zero particles.
    if (!particles) particles = ParticleSystemQuad::createWithTotalParticles(0);
    return createAndSet(particles, options);
}

void ParticleReader::setPropsWithOptions(Node* node, const LayoutNode& options) {
    auto* particles = dynamic_cast<ParticleSystemQuad*>(node);
    auto blend = options.propVec2("blend");
    // The pair arrives as floats and is cast to unsigned, so [1, 771] becomes BlendFunc{1, 771}.
    if (particles && blend)
        particles->setBlendFunc(BlendFunc{static_cast<unsigned>(blend->x), static_cast<unsigned>(blend->y)});
    NodeReader::setPropsWithOptions(node, options);
}

}  // namespace pf
