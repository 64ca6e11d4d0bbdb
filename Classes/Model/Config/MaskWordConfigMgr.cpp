#include "Model/Config/MaskWordConfigMgr.h"

#include <regex>

#include "Model/Config/MaskWordList.h"
#include "Utils/StringUtil.h"
#include "pf/base/Log.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Length of the UTF-8 sequence led by `lead` and the payload bits of the lead; 0 for a
// byte that cannot lead one.
int sequenceLength(unsigned char lead, char32_t* bits) {
    if (lead < 0x80) {
        *bits = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        *bits = lead & 0x1F;
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        *bits = lead & 0x0F;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        *bits = lead & 0x07;
        return 4;
    }
    return 0;
}

// Decodes one code point at text[*pos] and advances past it; a malformed sequence, an
// overlong form, a surrogate or a value above U+10FFFF gives U+FFFD for one byte.
char32_t decodeOne(const std::string& text, std::size_t* pos) {
    char32_t code = 0;
    const int length = sequenceLength(static_cast<unsigned char>(text[*pos]), &code);
    if (length == 0 || *pos + length > text.size()) {
        ++*pos;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = static_cast<unsigned char>(text[*pos + i]);
        if ((next & 0xC0) != 0x80) {
            ++*pos;
            return kReplacement;
        }
        code = (code << 6) | (next & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
        ++*pos;
        return kReplacement;
    }
    *pos += length;
    return code;
}

// The text as wide characters, one per Unicode code point.
std::wstring decodeUtf8(const std::string& text) {
    std::wstring wide;
    wide.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) wide.push_back(static_cast<wchar_t>(decodeOne(text, &pos)));
    return wide;
}

}  // namespace

bool MaskWordConfigMgr::init() {
    if (entries_.empty()) entries_ = SplitString(BuiltInMaskWords(), ',', false, true);
    return true;
}

void MaskWordConfigMgr::setEntries(std::vector<std::string> entries) { entries_ = std::move(entries); }

bool MaskWordConfigMgr::isContainsWord(std::string text) const {
    for (const std::string& entry : entries_) {
        if (entry.empty()) continue;
        if (entry[0] == '#') {
            if (expressionMatches(entry.substr(1), text)) return true;
            continue;
        }
        if (text.find(entry) != std::string::npos) return true;
    }
    return false;
}

bool MaskWordConfigMgr::expressionMatches(const std::string& pattern, const std::string& text) {
    // Building or running an expression throws std::regex_error on a bad pattern or one
    // too complex to search; such an entry is reported and matches nothing.
    try {
        const std::wregex expression(decodeUtf8(pattern), std::regex_constants::extended);
        if (!std::regex_search(decodeUtf8(text), expression)) return false;
    } catch (const std::regex_error& error) {
        pf::log("word filter: expression does not work, expression=%s, error=%s", pattern.c_str(),
                error.what());
        return false;
    }
    pf::log("boost::regex check, world=%s, expression=%s", text.c_str(), pattern.c_str());
    return true;
}

MaskWordConfigMgr* GetMaskWordConfigMgr() {
    static MaskWordConfigMgr manager;
    return &manager;
}
