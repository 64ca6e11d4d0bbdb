#pragma once
// An empty clipping node that layouts may hold; its stencil and contents come from the
// layout (or from the screen that holds it). It binds no handlers. Main thread only.

#include <string>

#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/scene/ClippingNode.h"
#include "pf/ui/WidgetCallbackHandler.h"

class CustomClippingNode : public pf::ClippingNode,
                           public LayoutNodeProtocol,
                           public pf::ui::WidgetCallbackHandler {
public:
    // An empty clipping node, autoreleased; its layout reader calls it.
    static CustomClippingNode* create();

    // "CustomClippingNode".
    std::string getDescription() const override;
    // Nothing.
    void initAfterCreateNode() override;
    // An empty callback for any name.
    pf::ui::Widget::ClickCallback onLocateClickCallback(const std::string& name) override;
};
