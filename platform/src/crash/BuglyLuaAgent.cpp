/*
 * Records the handler registration and forwards the engine's Lua exceptions as "lua" records
 * holding message and traceback.
 */
#include "pf/crash/BuglyLuaAgent.h"

#include "pf/crash/CrashReportStandIn.h"
#include "pf/lua/LuaEngine.h"

namespace pf {

void BuglyLuaAgent::registerLuaExceptionHandler(lua::LuaEngine* engine) {
    CrashReportStandIn::add({"registerLuaExceptionHandler", {}});
    // Without an engine, the registration record above still remains.
    if (!engine) return;
    engine->setExceptionHandler([](const std::string& message, const std::string& traceback) {
        CrashReportStandIn::add({"lua", {message, traceback}});
    });
}

}  // namespace pf
