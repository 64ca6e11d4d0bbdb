/*
 * Formats printf-style messages into bounded text and passes each finished line through emit,
 * which records it and, while echo is on, prints it. LogRecorder reads, searches and clears that
 * same record under the same mutex. Apart from this, sourceRelative shortens source file paths.
 */
#include "pf/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>

namespace pf {
namespace {

// The extra byte is for the terminating null, so the text can hold kLogLineLimit characters.
constexpr std::size_t kBufferSize = kLogLineLimit + 1;
// The newest lines kept for tests; older ones are dropped so a long run stays bounded.
constexpr std::size_t kRecordedLines = 20000;

struct LogState {
    std::mutex mutex;
    std::deque<std::string> lines;
    bool echo = true;
};

LogState& state() {
    static LogState* s = new LogState;  // never destroyed: logging may run during exit
    return *s;
}

void emit(const char* text) {
    LogState& s = state();
    // Held over recording and printing, so lines from several threads neither mix nor differ in
    // order between the record and the output.
    std::lock_guard<std::mutex> lock(s.mutex);
    s.lines.emplace_back(text);
    if (s.lines.size() > kRecordedLines) s.lines.pop_front();
    if (!s.echo) return;
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
    // Flushed per line, so the text is not left in the buffer if the process dies right after.
    std::fflush(stdout);
}

char priorityLetter(int priority) {
    switch (priority) {
        case LOG_VERBOSE:
            return 'V';
        case LOG_DEBUG:
            return 'D';
        case LOG_INFO:
            return 'I';
        case LOG_WARN:
            return 'W';
        case LOG_ERROR:
            return 'E';
        default:
            return '?';
    }
}

}  // namespace

void log(const char* fmt, ...) {
    char buffer[kBufferSize];
    va_list args;
    va_start(args, fmt);
    // Longer text is cut to fit and still null-terminated.
    std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    emit(buffer);
}

void alog(int priority, const char* tag, const char* fmt, ...) {
    char text[kBufferSize];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    std::string line;
    // The 4 covers the letter, the slash, the colon and the space: tag "net" with text "up" makes
    // "I/net: up", 3 + 2 + 4 = 9 characters. The prefix comes on top of the limited text, so the
    // whole line may exceed kLogLineLimit.
    line.reserve(std::strlen(text) + std::strlen(tag) + 4);
    line.push_back(priorityLetter(priority));
    line.push_back('/');
    line.append(tag);
    line.append(": ");
    line.append(text);
    emit(line.c_str());
}

void logAssert(const char* file, const char* func, int line, const char* msg) {
    // Passing null to "%s" is undefined, hence the empty text in its place.
    log("Assert failed: %s", msg ? msg : "");
    alog(LOG_ERROR, "assert", "%s function:%s line:%d", file, func, line);
}

std::vector<std::string> LogRecorder::lines() {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return std::vector<std::string>(s.lines.begin(), s.lines.end());
}

void LogRecorder::clear() {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.lines.clear();
}

bool LogRecorder::contains(const std::string& text) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (const auto& l : s.lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

void LogRecorder::setEcho(bool echo) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.echo = echo;
}

namespace detail {

// The returned pointer refers to a per-thread buffer and holds only until the next call on the
// same thread; copy the text to keep it.
const char* sourceRelative(const char* file) {
    // PF_SOURCE_ROOT is the project root with a trailing "/" (set by the build).
    static thread_local std::string result;
    std::string path(file);
#ifdef PF_SOURCE_ROOT
    const std::string root(PF_SOURCE_ROOT);
    if (path.compare(0, root.size(), root) == 0) path.erase(0, root.size());
#endif
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    // A dot counts as the start of an extension only after the last slash: "a.b/main.cpp" becomes
    // "a.b/main", and "a.b/main" stays as it is.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.erase(dot);
    result = path;
    return result.c_str();
}

}  // namespace detail
}  // namespace pf
