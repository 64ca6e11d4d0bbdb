#pragma once
// The engine log, the Android log stand-in and the never-fatal assertion.
// Both logs print one line per message to standard output, in call order, and
// are also recorded in memory so tests can read them. Safe from any thread.

#include <string>
#include <vector>

namespace pf {

// Android log priorities.
enum LogPriority { LOG_VERBOSE = 2, LOG_DEBUG = 3, LOG_INFO = 4, LOG_WARN = 5, LOG_ERROR = 6 };

// Longest line either log prints; longer messages are cut there.
constexpr int kLogLineLimit = 16 * 1024 - 1;

// Engine log: formats into a 16 KiB buffer (truncating) and prints the text as is. Pass
// long texts as "%.*s" with kLogLineLimit so formatting never reads past what is printed.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Android log: prints "<P>/<tag>: text" where P is V, D, I, W or E.
void alog(int priority, const char* tag, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

// Logs "Assert failed: <msg>" to the engine log, then "<file> function:<func> line:<line>"
// to the Android log at ERROR with tag "assert". Never stops the program.
void logAssert(const char* file, const char* func, int line, const char* msg);

// Recorded output for tests: the newest 20,000 printed lines, engine and Android log alike.
class LogRecorder {
public:
    static std::vector<std::string> lines();
    static void clear();
    // True when some recorded line contains `text`.
    static bool contains(const std::string& text);
    // Turns printing to standard output on or off (recording always happens).
    static void setEcho(bool echo);
};

namespace detail {
// "Classes/Net/HttpMessageHandler" from a __FILE__ under the source root.
const char* sourceRelative(const char* file);
}  // namespace detail

}  // namespace pf

#define PF_ASSERT(cond, msg)                                                                             \
    do {                                                                                                 \
        if (!(cond)) ::pf::logAssert(::pf::detail::sourceRelative(__FILE__), __func__, __LINE__, (msg)); \
    } while (0)
