#pragma once
// What the crash-reporter stand-in has been told, for tests and the driver.
// Thread-safe.

#include <string>
#include <vector>

namespace pf {

class CrashReportStandIn {
public:
    // One call or one reported Lua error.
    struct Record {
        std::string kind;               // the call's name, or "lua" for a Lua error
        std::vector<std::string> args;  // the arguments as text; "lua": message, traceback
        // {"kind":"setAppChannel","args":["28"]}, or for a Lua error
        // {"kind":"lua","message":"...","traceback":"..."}.
        std::string toJson() const;
    };

    // Every record in the order it was made.
    static std::vector<Record> records();
    // Appends one record (used by CrashReport and BuglyLuaAgent).
    static void add(Record record);
    // Forgets every record.
    static void clear();
};

}  // namespace pf
