/*
 * Formats printf-style messages into a bounded buffer for the engine log, and separately appends
 * stamped entries to a text file and reads back its first line. The file is opened and closed
 * within each call, so no handle or other state lives between calls.
 */
#include "Utils/LocalLog.h"

#include <cstdarg>
#include <cstdio>
#include <fstream>

#include "pf/base/Clock.h"
#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"

namespace {

// The message of `format` and `args`, cut to LocalLog::kMessageBytes - 1 bytes.
std::string format(const char* format, va_list args) {
    char buffer[LocalLog::kMessageBytes];
    // A message that is cut still ends in a NUL within the buffer, which the conversion to
    // std::string relies on.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    return buffer;
}

}  // namespace

void LocalLog::logWithTime(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const std::string message = format(fmt, args);
    va_end(args);
    // The finished message goes in as a "%s" argument, so percent signs in it are not interpreted
    // a second time.
    pf::log("%s   ---%s", message.c_str(), timeStamp().c_str());
}

void LocalLog::loglocal(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const std::string message = format(fmt, args);
    va_end(args);
    pf::log("LocalLog:%s", message.c_str());
}

void LocalLog::saveFile(const std::string& text) {
    // Append mode creates a missing file and keeps earlier entries; binary mode writes each "\n"
    // as a single byte.
    std::ofstream file(getFilePath(), std::ios::binary | std::ios::app);
    if (!file) {
        pf::log("LocalLog: cannot open %s", getFilePath().c_str());
        return;
    }
    file << timeStamp() << "\n" << text << "\n\n";
}

void LocalLog::readFile() {
    std::FILE* file = std::fopen(getFilePath().c_str(), "rb");
    if (!file) {
        pf::log("LocalLog: cannot open %s", getFilePath().c_str());
        return;
    }
    // The limit counts bytes, so a longer line is cut and a multi-byte character may be split. In
    // a file written by saveFile the first line is the stamp of the oldest entry.
    char line[50] = {};
    // fgets returns null on an empty file; the content is then logged as empty.
    if (!std::fgets(line, sizeof line, file)) line[0] = '\0';
    std::fclose(file);
    std::string content(line);
    if (!content.empty() && content.back() == '\n') content.pop_back();
    pf::log("read content %s", content.c_str());
}

std::string LocalLog::getFilePath() { return pf::FileUtils::getInstance()->getWritablePath() + "log.txt"; }

std::string LocalLog::timeStamp() {
    // Whole seconds go to the calendar conversion and the rest becomes milliseconds: 1500250 gives
    // second 1 and 500.250000.
    const std::int64_t micros = pf::Clock::nowMicros();
    const std::tm local = pf::Clock::localTime(static_cast<std::time_t>(micros / 1000000));
    char stamp[128];
    // tm_year counts from 1900 and tm_mon from 0.
    std::snprintf(stamp, sizeof stamp, "%d年%d月%d日  %d点%d分%d秒%f毫秒--------------------------",
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                  local.tm_sec, static_cast<double>(micros % 1000000) / 1000.0);
    return stamp;
}
