/*
 * Turns script text into a list of commands, giving up at the first bad line. Each line is split
 * at white space, its first word selects a table or branch in parseCommand(), and the remaining
 * words are checked against what that verb takes. A problem comes back as false with a reason, to
 * which parse() adds the line number; load() only reads the file and hands its text on.
 */
#include "PlayScript.h"

#include <fstream>
#include <sstream>

namespace {

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

bool parseTarget(const std::string& word, PlayCommand& command) {
    if (word.size() < 2 || word[0] != '#') {
        command.target = word;
        return true;
    }
    char* end = nullptr;
    const long tag = std::strtol(word.c_str() + 1, &end, 10);
    // The whole word must be used up: "#12" gives tag 12, while "#12a" stops at the "a" and is
    // rejected.
    if (*end != '\0') return false;
    command.byTag = true;
    command.tag = static_cast<int>(tag);
    // The written form is kept beside the number, so that messages such as dump's "no node #12"
    // can show it.
    command.target = word;
    return true;
}

// Fills `command` from the words of one line; false with `error` set when malformed.
bool parseCommand(const std::vector<std::string>& w, PlayCommand& command, std::string& error) {
    using Kind = PlayCommand::Kind;
    const std::string& verb = w[0];
    const auto needs = [&](std::size_t n) {
        // The word list includes the verb, so one argument means two words; java also passes with
        // more, since its extra words go to the native.
        if (w.size() == n + 1 || (verb == "java" && w.size() > n)) return true;
        error = verb + " takes " + std::to_string(n) + (verb == "java" ? " or more" : "") + " argument(s)";
        return false;
    };
    const auto target = [&] {
        if (parseTarget(w[1], command)) return true;
        error = "bad tag " + w[1];
        return false;
    };
    const struct {
        const char* name;
        Kind kind;
    } targeted[] = {{"tap", Kind::Tap}, {"touch", Kind::Touch}, {"wait", Kind::Wait}};
    for (const auto& t : targeted) {
        if (verb != t.name) continue;
        command.kind = t.kind;
        return needs(1) && target();
    }
    if (verb == "dump") {
        command.kind = Kind::Dump;
        if (w.size() <= 2) return w.size() == 1 || target();
        error = "dump takes 0 or 1 argument(s)";
        return false;
    }
    if (verb == "wait-scene" || verb == "wait-event") {
        command.kind = verb == "wait-scene" ? Kind::WaitScene : Kind::WaitEvent;
        if (!needs(1)) return false;
        command.target = w[1];
        return true;
    }
    const struct {
        const char* name;
        Kind kind;
        long min;
    } counted[] = {
        {"frames", Kind::Frames, 0}, {"wait-spins", Kind::WaitSpins, 1}, {"enter", Kind::Enter, -1}};
    for (const auto& c : counted) {
        if (verb != c.name) continue;
        command.kind = c.kind;
        if (!needs(1)) return false;
        char* end = nullptr;
        command.count = std::strtol(w[1].c_str(), &end, 10);
        // Parsing stops at the first character that is no digit, so "5x" leaves end on the "x" and
        // fails; "wait-spins 0" parses but falls below its minimum of 1.
        if (!w[1].empty() && *end == '\0' && command.count >= c.min) return true;
        error = verb + " needs a number of at least " + std::to_string(c.min);
        return false;
    }
    if (verb == "java") {
        command.kind = Kind::Java;
        if (!needs(1)) return false;
        command.target = w[1];
        // Words 0 and 1 are the verb and the native's name. The needs(1) check guarantees both, so
        // the range is valid, and empty when no arguments follow.
        command.args.assign(w.begin() + 2, w.end());
        return true;
    }
    const struct {
        const char* name;
        Kind kind;
    } bare[] = {{"back", Kind::Back},
                {"quit", Kind::Quit},
                {"leave", Kind::Leave},
                {"count-spins", Kind::CountSpins}};
    for (const auto& b : bare) {
        if (verb != b.name) continue;
        command.kind = b.kind;
        return needs(0);
    }
    error = "unknown command " + verb;
    return false;
}

}  // namespace

std::optional<std::vector<PlayCommand>> PlayScript::parse(const std::string& text, std::string& error) {
    std::vector<PlayCommand> commands;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before the skip below, so that blank and comment lines keep the numbers in step
        // with the script.
        ++number;
        const auto w = words(line);
        // The empty test must come first, since both the "--" test and parseCommand() read w[0].
        // Leading white space is already gone, so an indented "--" is ignored too.
        if (w.empty() || w[0].rfind("--", 0) == 0) continue;
        PlayCommand command;
        command.line = number;
        command.text = line;
        std::string why;
        if (!parseCommand(w, command, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

std::optional<std::vector<PlayCommand>> PlayScript::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), error);
}
