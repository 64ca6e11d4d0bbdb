/*
 * Builds sprites from layout options. The image and blend function are set first and the common
 * node props second, so a size, colour or flip from the layout is applied to a sprite that already
 * has its image.
 */
#include "pf/loader/SpriteReader.h"

#include "pf/graphics/Sprite.h"

namespace pf {

SpriteReader* SpriteReader::getInstance() {
    static SpriteReader* instance = new SpriteReader;
    return instance;
}

Node* SpriteReader::createNodeWithOptions(const LayoutNode& options) {
    return createAndSet(Sprite::create(), options);
}

void SpriteReader::setPropsWithOptions(Node* node, const LayoutNode& options) {
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        // "frame" wins: when both keys are given, "file" is not read. A "file" resource may itself
        // name a sprite frame, which is why the branch below checks its kind.
        if (auto frame = options.propString("frame")) {
            sprite->setSpriteFrame(*frame);
        } else if (auto file = options.propResource("file")) {
            if (file->frame)
                sprite->setSpriteFrame(file->name);
            else
                sprite->setTexture(file->name);
        }
        if (auto blend = options.propVec2("blend"))
            sprite->setBlendFunc(BlendFunc{static_cast<unsigned>(blend->x), static_cast<unsigned>(blend->y)});
    }
    NodeReader::setPropsWithOptions(node, options);
}

}  // namespace pf
