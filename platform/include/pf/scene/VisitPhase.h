#pragma once
// The visit phase (phase 5 of every step): an ordered list of named tasks that stand
// in for drawing, such as the pending layout passes of list views and screen captures.
// VisitPhase owns the director's single visit hook; modules add tasks here instead of
// calling Director::setVisitPhase themselves. Main thread only.
//
// Every visit phase runs each task once, by ascending `order`, then in the order the
// names were first added. Layout passes use the default order 0; screen capture uses
// CAPTURE_ORDER so it sees the settled tree. A task added during the phase first runs
// in the next step's visit phase; one removed during it does not run again, not even
// later in that phase. Tasks stay until removed and survive Director::resetForTests.

#include <functional>
#include <string>

namespace pf {

class VisitPhase {
public:
    using Task = std::function<void()>;
    static constexpr int CAPTURE_ORDER = 100;

    // Adds `task` under `name`, or replaces the task of an existing name keeping its
    // place (and order). Also (re)installs the hook, so it is enough to add before each use.
    static void addTask(const std::string& name, Task task, int order = 0);
    static void removeTask(const std::string& name);
    static bool hasTask(const std::string& name);
    // Makes run() the director's visit hook (replacing any other hook).
    static void install();
    // Runs the tasks per the rules above; installed as the hook.
    static void run();
};

}  // namespace pf
