#pragma once
// Fixture for widget tests: resources in a temporary directory, a running scene to put
// widgets in, no active touch, and a recorder of widget events.

#include <string>
#include <vector>

#include "../ResourceFixture.h"
#include "pf/event/TouchInjector.h"
#include "pf/scene/Scene.h"
#include "pf/ui/Widget.h"

namespace pf::test {

class UiFixture : public ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        TouchInjector::reset();
        scene_ = Scene::create();
        director()->runWithScene(scene_);
        step();
    }
    void TearDown() override {
        TouchInjector::reset();
        ResourceFixture::TearDown();
    }

    // Records "BEGAN", "MOVED", "ENDED", "CANCELED" and "click" of `widget` into events_.
    void record(ui::Widget* widget) {
        widget->addTouchEventListener([this](Ref*, ui::Widget::TouchEventType type) {
            static const char* const names[] = {"BEGAN", "MOVED", "ENDED", "CANCELED"};
            events_.push_back(names[static_cast<int>(type)]);
        });
        widget->addClickEventListener([this](Ref*) { events_.push_back("click"); });
    }

    Scene* scene_ = nullptr;
    std::vector<std::string> events_;
};

}  // namespace pf::test
