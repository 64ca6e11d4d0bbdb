#pragma once
// The base of every layout reader, and the reader of plain nodes ("NodeReader"). The
// loader asks a reader for each node entry of a layout; the reader creates the node and
// applies the entry's options. Game readers derive from a stock reader, create their
// own class in createNodeWithOptions and then call the stock setter.
//
// Readers are single long-lived instances (getInstance), registered in ObjectFactory
// under their name; the factory and the loader never release them. Main thread only.

#include "pf/loader/LayoutNode.h"
#include "pf/scene/Node.h"

namespace pf {

class NodeReader : public Ref {
public:
    // The single instance, created on first use and never destroyed.
    static NodeReader* getInstance();

    // A new node for `options`, autoreleased, with the options applied; null drops the
    // entry and its subtree from the layout. The base creates a plain Node.
    virtual Node* createNodeWithOptions(const LayoutNode& options);
    // Applies, at once, every common key the entry sets (and nothing the entry leaves
    // out): name, tag, z, anchor, ignoreAnchor, size, position, scale, rotation,
    // visible, cascades, opacity, color, flipX/flipY (a sprite, or a widget's sprite
    // renderer), touchEnabled and enabled (widgets), the callback binding's record
    // (widgets; the loader binds the listener), actionTag and customProperty (the
    // "ComExtensionData" component) and the "layout" keys (the layout component; margins
    // that are present pin their edges). Kind readers extend it: they apply their props
    // first, then these keys, so a layout's size wins over the size a texture gives.
    virtual void setPropsWithOptions(Node* node, const LayoutNode& options);

protected:
    // Applies the options to a freshly created `node` through this reader's setter and
    // returns it; a null node (failed creation) passes through untouched.
    template <class T>
    T* createAndSet(T* node, const LayoutNode& options) {
        if (node) setPropsWithOptions(node, options);
        return node;
    }
};

}  // namespace pf
