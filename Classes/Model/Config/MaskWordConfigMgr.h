#pragma once
// The nickname word filter: the forbidden entries of the built-in list, in list order. An
// entry beginning with "#" is a POSIX extended regular expression (the text after the "#"),
// any other entry a plain word. Advisory only: the server has the last word on names. One
// instance through GetMaskWordConfigMgr(). Main thread.

#include <string>
#include <vector>

class MaskWordConfigMgr {
public:
    // Fills the list from the built-in text unless it holds entries: pieces between commas,
    // trimmed of blanks, empty pieces dropped. Always true.
    bool init();
    // Replaces the list with `entries` as given (empty ones are kept and skipped by checks).
    void setEntries(std::vector<std::string> entries);
    // True when `text` (UTF-8) contains an entry: a plain word as a byte-wise,
    // case-sensitive substring; an expression searched anywhere in the text, both decoded
    // as UTF-8 one wide character per code point (the process locale is never touched),
    // a match logging "boost::regex check, world=%s, expression=%s". An expression that
    // does not compile, or whose search fails, is logged and matches nothing. An empty list
    // contains nothing.
    bool isContainsWord(std::string text) const;
    // The entries in list order.
    const std::vector<std::string>& getEntries() const { return entries_; }

    // Forgets the table: the next init reads it again (tests).
    void resetForTests() { *this = MaskWordConfigMgr(); }

private:
    // Whether expression `pattern` (without its "#") is found in `text`.
    static bool expressionMatches(const std::string& pattern, const std::string& text);

    std::vector<std::string> entries_;
};

// The one word filter, created on the first call and destroyed at process exit.
MaskWordConfigMgr* GetMaskWordConfigMgr();
