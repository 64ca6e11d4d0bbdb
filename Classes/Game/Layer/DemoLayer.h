#pragma once
// A popup template with no logic: its set-up lists its layout's widgets in the log (the
// member and binding lines a new screen starts from). Nothing opens it and no reader
// builds it. Main thread only.

#include <string>

#include "Game/Popup/PopupUILayer.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/ui/WidgetCallbackHandler.h"

class DemoLayer : public PopupUILayer, public LayoutNodeProtocol, public pf::ui::WidgetCallbackHandler {
public:
    // A new popup, autoreleased; null on failure.
    static DemoLayer* create();
    // The class name ("DemoLayer").
    std::string getDescription() const override;
    // Logs the binding listing of the popup's widgets.
    void initAfterCreateNode() override;
};
