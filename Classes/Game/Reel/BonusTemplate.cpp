/*
 * Builds a runnable script from a template by swapping markers for values in a single
 * left-to-right scan. Numbers go in as decimal text, while extData first passes through
 * LuaStringLiteral so that its quotes and control bytes cannot end or break the literal. Text
 * without markers is copied byte for byte.
 */
#include "Game/Reel/BonusTemplate.h"

#include <array>
#include <cstdio>

std::string LuaStringLiteral(const std::string& text) {
    std::string literal = "\"";
    literal.reserve(text.size() + 2);
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the test below
        // 0x20; unsigned, they are copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            literal += '\\';
            literal += c;
        } else if (c == '\n') {
            literal += "\\n";
        } else if (c == '\r') {
            literal += "\\r";
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            // Always three digits, so a digit that follows is not absorbed: byte 1 before "2"
            // gives \0012, not \12.
            std::snprintf(escaped, sizeof escaped, "\\%03u", static_cast<unsigned>(byte));
            literal += escaped;
        } else {
            literal += c;
        }
    }
    return literal + "\"";
}

std::string FillBonusTemplate(const std::string& text, int bonusType, const std::string& extData,
                              int multiple, int specialItemMultiple) {
    // At each position of the original text the marker that starts there is replaced.
    const std::array<std::pair<std::string, std::string>, 4> markers{{
        {"specialItemMultiple_SPECIALITEMMULTIPLE", std::to_string(specialItemMultiple)},
        {"bonusType_BONUSTYPE", std::to_string(bonusType)},
        {"extData_EXTDATA", LuaStringLiteral(extData)},
        {"multiple_MULTIPLE", std::to_string(multiple)},
    }};
    std::string filled;
    filled.reserve(text.size() + extData.size());
    std::size_t i = 0;
    while (i < text.size()) {
        bool replaced = false;
        for (const auto& [marker, value] : markers) {
            // Near the end compare sees only the shorter remainder, which cannot equal a marker.
            if (text.compare(i, marker.size(), marker) != 0) continue;
            filled += value;
            i += marker.size();
            replaced = true;
            break;
        }
        if (!replaced) filled += text[i++];
    }
    return filled;
}
