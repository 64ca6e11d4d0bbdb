#pragma once
// Command line of the desktop host.

#include <optional>
#include <string>
#include <vector>

struct HostOptions {
    std::string resourceDir;  // --res: packaged resources
    std::string dataDir;      // --data: the writable directory
    std::string serverUrl;    // --server: the game server's base address (empty: built-in)
    std::string javaAnswers;  // --java: JSON object of the stand-in's answers
    std::string javaLog;      // --java-log: one JSON line per call the stand-in receives
    std::string playScript;   // --play: a script of player actions (see PlayScript.h)
    std::string traceFile;    // --trace: one JSON line per observable happening (pf/base/Trace.h)
    long frames = -1;         // --frames: stop after N frames (-1: run until stopped)
    bool fast = false;        // --fast: virtual clock, frames stepped without waiting
    bool help = false;        // --help: print the usage and exit

    // What an option left out stands for, as the usage text names it.
    struct Defaults {
        std::string resourceDir;
        std::string dataDir;
        std::string serverUrl;
    };

    // Parses argv; on an error returns nullopt and sets `error`.
    static std::optional<HostOptions> parse(const std::vector<std::string>& args, std::string& error);
    // The usage text: every option, one line each, with the defaults.
    static std::string usage(const Defaults& defaults);
};
