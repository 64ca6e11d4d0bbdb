/*
 * Checks what the crash reporting calls leave in the list of records. Each call adds a record with
 * its kind and arguments, and so does each Lua error once a handler is registered; the tests read
 * them back as fields or as JSON. The records and the engine's exception handler are shared
 * between tests, so a test clears the first, and resets the second where Lua errors matter, before
 * it relies on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pf/crash/CrashReport.h"
#include "pf/lua/LuaEngine.h"

using pf::CrashReportStandIn;

namespace {

// Reduces the records to their kinds, so that a whole sequence of calls can be compared at once.
std::vector<std::string> kinds() {
    std::vector<std::string> out;
    for (const auto& record : CrashReportStandIn::records()) out.push_back(record.kind);
    return out;
}

}  // namespace

TEST(CrashReport, RecordsEachCallInOrderWithItsArguments) {
    CrashReportStandIn::clear();
    pf::CrashReport::setAppChannel("28");
    pf::CrashReport::setAppVersion("1.0.0");
    pf::CrashReport::initCrashReport("4f27a0c5d8", false);
    pf::CrashReport::initCrashReport("", true);

    const auto records = CrashReportStandIn::records();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].toJson(), R"({"kind":"setAppChannel","args":["28"]})");
    EXPECT_EQ(records[1].toJson(), R"({"kind":"setAppVersion","args":["1.0.0"]})");
    // The bool argument is recorded as a quoted word, since args holds strings only.
    EXPECT_EQ(records[2].toJson(), R"({"kind":"initCrashReport","args":["4f27a0c5d8","false"]})");
    EXPECT_EQ(records[3].toJson(), R"({"kind":"initCrashReport","args":["","true"]})");
}

TEST(CrashReport, LuaErrorsAreRecordedOnlyAfterRegistration) {
    auto* engine = pf::lua::LuaEngine::getInstance();
    // A handler left over from earlier would record the first error, so the test starts with none.
    engine->setExceptionHandler(nullptr);
    CrashReportStandIn::clear();
    // A script that raises an error gives 3, with or without a handler installed.
    EXPECT_EQ(engine->executeString("error('before')"), 3);
    EXPECT_TRUE(CrashReportStandIn::records().empty());

    pf::BuglyLuaAgent::registerLuaExceptionHandler(engine);
    EXPECT_EQ(engine->executeString("local t = nil; return t.field", "[crash]"), 3);
    EXPECT_EQ(engine->executeString("error('boom')"), 3);

    const auto records = CrashReportStandIn::records();
    // A fatal check, because the records are indexed below.
    ASSERT_EQ(kinds(), (std::vector<std::string>{"registerLuaExceptionHandler", "lua", "lua"}));
    ASSERT_EQ(records[2].args.size(), 2u);
    // Lua puts the chunk and line in front of its messages, so only the telling part is searched
    // for.
    EXPECT_NE(records[1].args[0].find("attempt to index"), std::string::npos) << records[1].args[0];
    EXPECT_NE(records[2].args[0].find("boom"), std::string::npos) << records[2].args[0];
    EXPECT_NE(records[2].args[1].find("traceback"), std::string::npos) << records[2].args[1];
    // rfind limited to position 0 matches only at the very start. A Lua record names its text as
    // message instead of listing args.
    EXPECT_EQ(records[2].toJson().rfind(R"({"kind":"lua","message":")", 0), 0u) << records[2].toJson();
    engine->setExceptionHandler(nullptr);
}

TEST(CrashReport, NullEngineIsRecordedAndInstallsNothing) {
    CrashReportStandIn::clear();
    // There is no engine to install a handler on, but the attempt is recorded all the same.
    pf::BuglyLuaAgent::registerLuaExceptionHandler(nullptr);
    EXPECT_EQ(kinds(), std::vector<std::string>{"registerLuaExceptionHandler"});
}
