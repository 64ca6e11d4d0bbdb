/*
 * Loads a table of texts and answers lookups and placeholder filling from it. A key is turned into
 * the file's escaped form before the search, and the value found is turned back afterwards.
 * Formatting is one left-to-right pass over the pattern with arguments that are already text, and
 * failure reports use the same formatter.
 */
#include "Utils/Language.h"

#include "Utils/StringUtil.h"
#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"

namespace {

constexpr const char* kTableFile = "language/zh.plist";
constexpr const char* kEscapedLineBreak = "\\n";

bool isLengthModifier(char c) { return c == 'h' || c == 'l' || c == 'z' || c == 'j'; }

bool isTakingConversion(char c) { return c == 'd' || c == 'i' || c == 'u' || c == 's'; }

// Length of the placeholder starting at fmt[at] (a '%'), or 0 when none starts there.
std::size_t placeholderLength(const std::string& fmt, std::size_t at) {
    // For "%lld" `end` steps over both l's and the d, giving 4. Widths and precisions are not
    // accepted, so "%5d" gives 0.
    std::size_t end = at + 1;
    if (end < fmt.size() && isLengthModifier(fmt[end])) {
        const char modifier = fmt[end++];
        // Only h and l may be doubled; "%zzd" is no placeholder.
        if ((modifier == 'h' || modifier == 'l') && end < fmt.size() && fmt[end] == modifier) ++end;
    }
    if (end < fmt.size() && isTakingConversion(fmt[end])) return end + 1 - at;
    return 0;
}

void reportFailure(const char* pattern, const std::string& key) {
    const std::string message = Language::format(pattern, key);
    PF_ASSERT(false, message.c_str());
}

}  // namespace

Language* Language::sharedLanguage() {
    static Language language(kTableFile);
    return &language;
}

Language::Language(const std::string& tableFile) {
    for (const auto& [key, value] : pf::FileUtils::getInstance()->getValueMapFromFile(tableFile))
        table_.emplace(key, value.asString());
}

std::string localised(const std::string& key) { return Language::sharedLanguage()->getStringByKey(key); }

std::string Language::getStringByKey(std::string key) const {
    key = ReplaceString(key, "\n", kEscapedLineBreak);
    const auto entry = table_.find(key);
    if (entry == table_.end()) {
        reportFailure("没有找到 = %s", key);
        return "";
    }
    // An empty value is reported but not returned early; the replacement below yields "" for it.
    if (entry->second.empty()) reportFailure("没有填值 = %s", key);
    return ReplaceString(entry->second, kEscapedLineBreak, "\n");
}

std::string Language::formatArgs(const std::string& fmt, const std::vector<Arg>& args) {
    std::string out;
    out.reserve(fmt.size());
    std::size_t nextArg = 0;
    std::size_t i = 0;
    while (i < fmt.size()) {
        if (fmt[i] != '%') {
            out += fmt[i++];
            continue;
        }
        // Tested before placeholders, because placeholderLength gives 0 for "%%" and both signs
        // would be copied.
        if (i + 1 < fmt.size() && fmt[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        const std::size_t length = placeholderLength(fmt, i);
        if (length == 0 || nextArg == args.size()) {
            // With no placeholder just the "%" is copied and scanning goes on behind it, so "50%
            // off" stays unchanged. With the arguments used up, the whole placeholder is copied.
            const std::size_t copied = length == 0 ? 1 : length;
            out.append(fmt, i, copied);
            i += copied;
            continue;
        }
        // The inserted text is not scanned again, so a "%d" inside an argument stays literal.
        out += args[nextArg++].text();
        i += length;
    }
    return out;
}
