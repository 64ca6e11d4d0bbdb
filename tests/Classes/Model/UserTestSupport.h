#pragma once
// Shared set-up of the player-model tests: the model back in a known state, the level
// table loaded from res/Config/Upgrade.json, and a recorder of the model's events.

#include <rapidjson/document.h>

#include <string>
#include <vector>

namespace pf {
class EventListenerCustom;
}

// Records, in order, the names of the given custom events while it lives.
class EventRecorder {
public:
    explicit EventRecorder(const std::vector<std::string>& names);
    ~EventRecorder();
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;
    const std::vector<std::string>& events() const { return events_; }
    void clear() { events_.clear(); }
    // How many times `name` was posted.
    int count(const std::string& name) const;

private:
    std::vector<pf::EventListenerCustom*> listeners_;
    std::vector<std::string> events_;
};

// Every refresh event of the player model.
std::vector<std::string> UserRefreshEvents();

// Puts the player model's balances, level, id, lists and global values back to their
// start values and loads the packaged level table afresh.
void ResetUserForTest();

// `text` parsed; the test fails when it is not JSON.
rapidjson::Document ParseJson(const std::string& text);
