#pragma once
// Runs a play script against the running game, between frame steps. Each command that
// waits (tap, touch, wait, wait-scene, wait-event, frames, enter, wait-spins) is checked after every frame
// until it holds or its time-out of game time passes. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "PlayScript.h"

class MachineEntry;
class SpinLog;

namespace pf {
class EventListenerCustom;
class Node;
}  // namespace pf

class PlayDriver {
public:
    enum class Status { Running, Finished, Failed };

    explicit PlayDriver(std::vector<PlayCommand> commands, double timeoutSeconds = 10.0);
    ~PlayDriver();
    PlayDriver(const PlayDriver&) = delete;
    PlayDriver& operator=(const PlayDriver&) = delete;

    // Runs every command that can run now and checks the one that waits; call it before
    // each frame step. Finished after the last command or "quit"; Failed on a time-out or
    // a failing command, with error() saying which line and why.
    Status advance();
    const std::string& error() const { return error_; }

    // The running scene's tree as SceneDump writes it.
    static std::string dumpScene();
    // The topmost visible, enabled, touch-enabled widget with that name (or tag) in the
    // running scene, or null.
    static pf::Node* findTappable(const PlayCommand& command);
    // A visible node with that name (or tag) in the running scene, or null.
    static pf::Node* findVisible(const PlayCommand& command);

private:
    // True when the current command is done; false while it waits.
    bool runCurrent(const PlayCommand& command);
    // True when `condition` holds; once the time-out (`limit` seconds, the driver's own when
    // 0) has passed, fails the command with `missing` (what was not found, when given, then
    // the command's target) and the time-out. The text is built only on failure.
    bool waitFor(bool condition, const char* missing = nullptr, double limit = 0);
    // Touches `node` at its centre (began and ended); waits while it is null, failing on the
    // time-out with `missing`.
    bool tapCentre(pf::Node* node, const char* missing);
    // Logs the dump of the command's node (the first in tree order) or of the whole
    // scene, a log line per node; fails when the named node is missing.
    bool dump(const PlayCommand& command);
    // "leave": the running machine's loading scene on the way back to the lobby.
    bool leaveMachine(const PlayCommand& command);
    // "wait-spins": done once enough spins finished; each step of the spin cycle (a start,
    // the reels stopped, the next spin allowed, a popup over the machine opened or closed)
    // restarts the time-out, which is kPopupTimeout while a popup holds the reels.
    bool waitForSpins(const PlayCommand& command);
    void startCommand(const PlayCommand& command);
    void finishCommand();
    void fail(const PlayCommand& command, const std::string& why);

    // Seconds a popup over the machine may hold a spin: a win celebration stands about
    // 12 s before it closes itself.
    static constexpr double kPopupTimeout = 30.0;

    std::vector<PlayCommand> commands_;
    double timeout_;
    std::size_t next_ = 0;
    bool started_ = false;  // the current command has begun waiting
    double startedAt_ = 0;  // game time when it began
    std::uint64_t targetFrame_ = 0;
    bool eventSeen_ = false;
    pf::EventListenerCustom* eventListener_ = nullptr;
    std::unique_ptr<MachineEntry> entry_;  // the last "enter"
    std::unique_ptr<SpinLog> spinLog_;     // since "count-spins"
    int spinsSeen_ = 0;                    // spin-cycle steps when the time-out last restarted
    Status status_ = Status::Running;
    std::string error_;
};
