#pragma once
// The shape every reader of a layout-built game class shares: one instance, created on
// the loader's first request and never freed, whose node creation calls the class's
// create() and then the base reader's property setter. Each reader is a one-line class
// named after its class:
//     class LoginSceneReader : public LayoutClassReader<LoginSceneReader, LoginScene> {};
// `Base` is the stock reader whose setter applies the entry's stored options (the
// generic node reader unless the class extends a stock widget kind). Main thread only.

#include "pf/loader/LayoutNode.h"
#include "pf/loader/NodeReader.h"

template <class Self, class T, class Base = pf::NodeReader>
class LayoutClassReader : public Base {
public:
    // The reader, created on the first call; the loader's factory hands it out.
    static Self* getInstance() {
        static Self* const instance = new Self();
        return instance;
    }

    // T::create(), then Base's setter with `options` (position, size, name, tag and the
    // kind's own props all come from there); the new node, autoreleased. When create()
    // fails: null, nothing applied (the loader drops the entry and its subtree).
    pf::Node* createNodeWithOptions(const pf::LayoutNode& options) override {
        T* node = T::create();
        if (!node) return nullptr;
        Base::setPropsWithOptions(node, options);
        return node;
    }
};
