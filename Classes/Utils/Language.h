#pragma once
// The localisation table: every text the game shows, looked up by key. Keys are upper-case
// identifiers ("HAS_ERROR") or the English text itself. The table is the property list
// "language/zh.plist" (a dictionary of key to string, read through the search paths); in
// the file a line break is written as the two characters backslash and n.
// Main thread only after the first sharedLanguage() call.

#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

class Language {
public:
    // One argument of format(): integers of any width print in full decimal, texts as
    // they are (a null C string as "").
    class Arg {
    public:
        template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
        Arg(T number) : text_(std::to_string(number)) {}
        Arg(const char* text) : text_(text ? text : "") {}
        Arg(std::string text) : text_(std::move(text)) {}
        const std::string& text() const { return text_; }

    private:
        std::string text_;
    };

    // The process-wide table, loaded from "language/zh.plist" on the first call (guarded
    // static initialisation) and destroyed at process exit. The caller does not own it.
    static Language* sharedLanguage();

    // A table read from `tableFile` now. A missing or unreadable file (the reader logs
    // it) leaves the table empty, so every lookup takes the missing-key path.
    explicit Language(const std::string& tableFile);

    // The text of `key`. Line breaks in `key` are looked up as backslash-n; backslash-n
    // in the value comes back as a line break. A missing key logs the failed assertion
    // "没有找到 = <key>" and an empty value "没有填值 = <key>"; both return "".
    std::string getStringByKey(std::string key) const;

    // `fmt` with the arguments put into its placeholders in order. A placeholder is "%"
    // with an optional length ("h", "hh", "l", "ll", "z", "j") and one of d, i, u, s:
    // each takes the next argument as its text, whatever its kind. "%%" becomes "%".
    // Placeholders left over stay as written; arguments left over are dropped; any other
    // "%" sequence is copied as is.
    template <class... Args>
    static std::string format(const std::string& fmt, const Args&... args) {
        return formatArgs(fmt, std::vector<Arg>{Arg(args)...});
    }
    // format() applied to the text of `key`.
    template <class... Args>
    std::string formatByKey(const std::string& key, const Args&... args) const {
        return formatArgs(getStringByKey(key), std::vector<Arg>{Arg(args)...});
    }
    // format() over an argument list built by the caller.
    static std::string formatArgs(const std::string& fmt, const std::vector<Arg>& args);

    // Number of entries in the table.
    std::size_t size() const { return table_.size(); }

private:
    std::unordered_map<std::string, std::string> table_;
};

// The text of `key` in the process-wide table: sharedLanguage()->getStringByKey(key).
std::string localised(const std::string& key);
