/*
 * Turns crash-reporting setup calls into CrashReportStandIn records, each named after its call and
 * carrying its arguments in order, with the flag written as text.
 */
#include "pf/crash/CrashReport.h"

namespace pf {

void CrashReport::setAppChannel(const std::string& channel) {
    CrashReportStandIn::add({"setAppChannel", {channel}});
}

void CrashReport::setAppVersion(const std::string& version) {
    CrashReportStandIn::add({"setAppVersion", {version}});
}

void CrashReport::initCrashReport(const std::string& appId, bool debug) {
    CrashReportStandIn::add({"initCrashReport", {appId, debug ? "true" : "false"}});
}

}  // namespace pf
