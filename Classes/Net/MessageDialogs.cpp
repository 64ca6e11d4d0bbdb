#include "Net/MessageDialogs.h"

#include "pf/base/Log.h"

namespace {

// Stands in before the screens install theirs: opens nothing.
class AbsentDialogs : public MessageDialogs {
public:
    pf::Node* openMessage(const Message&) override { return warn(); }
    pf::Node* openNotice(const std::string&) override { return warn(); }
    void close(pf::Node*) override {}
    bool isMessage(const pf::Node*) const override { return false; }

private:
    pf::Node* warn() {
        if (!warned_) pf::log("MessageDialogs: no dialogs installed");
        warned_ = true;
        return nullptr;
    }
    bool warned_ = false;
};

MessageDialogs* absent() {
    static AbsentDialogs dialogs;
    return &dialogs;
}

// Constant-initialised, so an installer running at library load finds it ready.
MessageDialogs* g_installed = nullptr;

}  // namespace

MessageDialogs* MessageDialogs::get() { return g_installed ? g_installed : absent(); }

void MessageDialogs::install(MessageDialogs* dialogs) { g_installed = dialogs; }
