#pragma once
// The dialogs the layers below the screens open (MessageDialogs), made of the game's
// popups: a message is a CommonDialogLayer (ShowDialog, then setDialogInfo), a notice a
// CommonDialogLittleLayer without buttons. Installed as MessageDialogs when the library
// loads. Main thread only.
//
// Ownership: the running scene owns every dialog opened; this object holds none.
#include "Net/MessageDialogs.h"

class PopupMessageDialogs : public MessageDialogs {
public:
    // ShowDialog (at the message's z order when set), then the texts and callbacks set by
    // setDialogInfo's full form, then hideCloseButton when asked. Null when ShowDialog fails.
    pf::Node* openMessage(const Message& message) override;
    // Builds "CommonDialogLittleLayer.csb", centres it, shows it (popping in) and sets
    // `message` with no button. Null (logged) when the layout gives no such box.
    pf::Node* openNotice(const std::string& message) override;
    // removeDialog on either kind; any other node is left alone.
    void close(pf::Node* dialog) override;
    // True for a CommonDialogLayer.
    bool isMessage(const pf::Node* node) const override;
};
