#pragma once
// A node that groups particle systems sharing one texture. Headless: it records the
// texture (retained) and capacity; its children behave as under any node.

#include "pf/scene/Node.h"

namespace pf {

class Texture2D;

class ParticleBatchNode : public Node {
public:
    // Null for a null texture.
    static ParticleBatchNode* createWithTexture(Texture2D* texture, int capacity = 500);
    // Through the texture cache; null when the image cannot load.
    static ParticleBatchNode* create(const std::string& imageFile, int capacity = 500);
    ~ParticleBatchNode() override;

    Texture2D* getTexture() const { return texture_; }
    int getCapacity() const { return capacity_; }

private:
    bool initWithTexture(Texture2D* texture, int capacity);

    Texture2D* texture_ = nullptr;
    int capacity_ = 0;
};

}  // namespace pf
