/*
 * Turns a command line into a HostOptions value and builds the matching help text. Parsing is one
 * walk from left to right: a flag sets a bool, and another known option takes the argument after
 * it, either as text or, for the frame count, as a checked number. The first bad argument ends the
 * walk with a message and no options. Nothing is printed or opened here; that is left to the
 * caller.
 */
#include "HostOptions.h"

#include <cstdlib>

namespace {

// Accepts a whole decimal number of 0 or more and leaves out untouched on failure. strtol stops at
// the first character it cannot use, so "12x" is refused because end does not reach the
// terminator. Empty text needs its own test, since strtol would give 0 for it with end at the
// terminator.
bool parseCount(const std::string& text, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || value < 0) return false;
    out = value;
    return true;
}

}  // namespace

// The arguments must not include the program name, which would be refused as an unknown option. A
// repeated option keeps its last value, and --help does not stop the walk, so a bad argument after
// it still fails.
std::optional<HostOptions> HostOptions::parse(const std::vector<std::string>& args, std::string& error) {
    HostOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--fast" || arg == "--help") {
            (arg == "--fast" ? options.fast : options.help) = true;
            continue;
        }
        // Stays null for --frames alone, which is how the code below knows to parse a number.
        std::string* target = nullptr;
        if (arg == "--res")
            target = &options.resourceDir;
        else if (arg == "--data")
            target = &options.dataDir;
        else if (arg == "--server")
            target = &options.serverUrl;
        else if (arg == "--java")
            target = &options.javaAnswers;
        else if (arg == "--java-log")
            target = &options.javaLog;
        else if (arg == "--play")
            target = &options.playScript;
        else if (arg == "--trace")
            target = &options.traceFile;
        else if (arg != "--frames") {
            error = "unknown option " + arg;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = "missing value for " + arg;
            return std::nullopt;
        }
        // Stepping i here consumes the value, so the loop does not read it as an option; a value
        // that starts with dashes is taken as it is.
        const std::string& value = args[++i];
        if (target) {
            *target = value;
        } else if (!parseCount(value, options.frames)) {
            error = "--frames needs a non-negative number, got " + value;
            return std::nullopt;
        }
    }
    return options;
}

// The defaults are passed in, so the text shows the caller's real ones. The option names are
// written out separately from parse, so a new option has to be added in both.
std::string HostOptions::usage(const Defaults& defaults) {
    return "usage: brannoch [--res DIR] [--data DIR] [--server URL] [--java FILE] [--java-log FILE]\n"
           "                [--play FILE] [--trace FILE] [--frames N] [--fast] [--help]\n"
           "  --res DIR        packaged resources, holding src/main.lua (default " +
           defaults.resourceDir +
           ")\n"
           "  --data DIR       writable directory, kept between runs (default " +
           defaults.dataDir +
           ")\n"
           "  --server URL     game server base address (default " +
           defaults.serverUrl +
           ")\n"
           "  --java FILE      the Java stand-in's answers: a JSON object, method name to result\n"
           "  --java-log FILE  write every call the Java stand-in receives, one JSON line each\n"
           "  --play FILE      play script of player actions; a failing one exits with status 3\n"
           "  --trace FILE     write what a player or a server could observe, one JSON line each\n"
           "  --frames N       stop after N frames\n"
           "  --fast           step frames without waiting, on a virtual clock (1/60 s a frame)\n"
           "  --help           print this text and exit\n";
}
