/*
 * Creates nodes that share a texture, given directly or loaded from an image file, and remember a
 * capacity. Both factories return null when there is no texture.
 */
#include "pf/graphics/ParticleBatchNode.h"

#include "pf/base/Log.h"
#include "pf/graphics/Texture2D.h"
#include "pf/graphics/TextureCache.h"

namespace pf {

ParticleBatchNode* ParticleBatchNode::createWithTexture(Texture2D* texture, int capacity) {
    if (!texture) {
        log("particle batch: no texture");
        return nullptr;
    }
    ParticleBatchNode* node = createAutoreleased<ParticleBatchNode>();
    node->initWithTexture(texture, capacity);
    return node;
}

ParticleBatchNode* ParticleBatchNode::create(const std::string& imageFile, int capacity) {
    Texture2D* texture = TextureCache::getInstance()->addImage(imageFile);
    return texture ? createWithTexture(texture, capacity) : nullptr;
}

ParticleBatchNode::~ParticleBatchNode() {
    if (texture_) texture_->release();
}

bool ParticleBatchNode::initWithTexture(Texture2D* texture, int capacity) {
    // initWithTexture needs a non-null texture, which createWithTexture ensures. The reference
    // taken here is released by the destructor.
    texture->retain();
    texture_ = texture;
    capacity_ = capacity;
    return true;
}

}  // namespace pf
