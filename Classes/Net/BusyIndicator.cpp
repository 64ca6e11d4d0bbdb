#include "Net/BusyIndicator.h"

#include "pf/base/Log.h"

namespace {

// Stands in before the screens install the real indicator: holds no share.
class AbsentIndicator : public BusyIndicator {
public:
    std::uint64_t showHud(bool, pf::Node*) override {
        warn();
        return 0;
    }
    void hiddenHud() override { warn(); }
    void releaseShare(std::uint64_t) override { warn(); }
    void forceHiddenHud() override { warn(); }

private:
    void warn() {
        if (warned_) return;
        warned_ = true;
        pf::log("BusyIndicator: no indicator installed");
    }
    bool warned_ = false;
};

BusyIndicator* absent() {
    static AbsentIndicator indicator;
    return &indicator;
}

// Constant-initialised, so an installer running at library load finds it ready.
BusyIndicator* (*g_provider)() = nullptr;

}  // namespace

BusyIndicator* BusyIndicator::get() { return g_provider ? g_provider() : absent(); }

void BusyIndicator::install(BusyIndicator* (*provider)()) { g_provider = provider; }
