/*
 * Keeps crash-reporting calls in one process-wide list in memory, guarded by a mutex, and renders
 * single records as JSON. The list grows until it is cleared.
 */
#include "pf/crash/CrashReportStandIn.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <mutex>

namespace pf {

namespace {

std::mutex g_mutex;
std::vector<CrashReportStandIn::Record> g_records;

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void writeString(JsonWriter& out, const std::string& text) {
    out.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

}  // namespace

std::string CrashReportStandIn::Record::toJson() const {
    rapidjson::StringBuffer buffer;
    JsonWriter out(buffer);
    out.StartObject();
    out.Key("kind");
    writeString(out, kind);
    // A "lua" record with exactly two arguments gets named keys. Others, including a "lua" record
    // with a different count, list their arguments in an array.
    if (kind == "lua" && args.size() == 2) {
        out.Key("message");
        writeString(out, args[0]);
        out.Key("traceback");
        writeString(out, args[1]);
    } else {
        out.Key("args");
        out.StartArray();
        for (const std::string& arg : args) writeString(out, arg);
        out.EndArray();
    }
    out.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::vector<CrashReportStandIn::Record> CrashReportStandIn::records() {
    std::lock_guard<std::mutex> lock(g_mutex);
    // The copy is made under the lock, so callers can walk it while other threads add records.
    return g_records;
}

void CrashReportStandIn::add(Record record) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_records.push_back(std::move(record));
}

void CrashReportStandIn::clear() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_records.clear();
}

}  // namespace pf
