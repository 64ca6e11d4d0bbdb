#pragma once
// Crash-reporter stand-in: the reporter's setup calls, recorded in order with their
// arguments (see CrashReportStandIn). Nothing is sent and nothing is logged; no call is
// rejected. Main thread.

#include <string>

#include "pf/crash/BuglyLuaAgent.h"
#include "pf/crash/CrashReportStandIn.h"

namespace pf {

class CrashReport {
public:
    // Records {"setAppChannel", [channel]}.
    static void setAppChannel(const std::string& channel);
    // Records {"setAppVersion", [version]}.
    static void setAppVersion(const std::string& version);
    // Records {"initCrashReport", [appId, "true"|"false"]}.
    static void initCrashReport(const std::string& appId, bool debug);
};

}  // namespace pf
