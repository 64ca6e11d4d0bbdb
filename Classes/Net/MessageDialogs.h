#pragma once
// The game's dialogs as the layers below the screens open them: a message dialog (a
// message, a title, one or two buttons) and a notice without buttons. A dialog is a node
// of the running scene, which owns it; a holder may retain it and ask close() later.
// Main thread only.
//
// Timing: open* builds the dialog and shows it on the running scene now, with its texts set
// before the next frame is drawn; a button press runs its callback, then closes the dialog.
//
// Installation: the screens install their implementation when the library loads; until
// then get() answers a stand-in that opens nothing (null) and logs its first use.
#include <functional>
#include <optional>
#include <string>

namespace pf {
class Node;
}  // namespace pf

class MessageDialogs {
public:
    // What a message dialog says and does.
    struct Message {
        std::string message;
        std::string title;
        std::function<void()> onConfirm;          // run before the dialog closes; may be unset
        std::function<void()> onCancel;           // likewise, for the cancel button
        std::optional<std::string> confirmTitle;  // unset: the localised "OK"
        std::string cancelTitle;                  // empty: the one-button form
        bool hideCloseButton = false;             // the dialog cannot be dismissed without a choice
        std::optional<int> localZOrder;           // unset: the layout's own z order
    };

    virtual ~MessageDialogs() = default;
    // Opens a message dialog; null (logged) when none can be built or no scene runs.
    virtual pf::Node* openMessage(const Message& message) = 0;
    // Opens the small notice that shows `message` without buttons; null (logged) on failure.
    virtual pf::Node* openNotice(const std::string& message) = 0;
    // Closes a dialog opened here; one already closed is left alone.
    virtual void close(pf::Node* dialog) = 0;
    // True when `node` is a message dialog (as openMessage opens).
    virtual bool isMessage(const pf::Node* node) const = 0;

    // The installed dialogs.
    static MessageDialogs* get();
    // Makes `dialogs` (static storage) the answer of get(); the screens call it at library load.
    static void install(MessageDialogs* dialogs);
};
