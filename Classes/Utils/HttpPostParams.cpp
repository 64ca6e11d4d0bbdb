/*
 * Builds a form body in one pass over the pairs; names and values go through the same encoder, so
 * a "&" or "=" inside them cannot pass for a separator.
 */
#include "Utils/HttpPostParams.h"

namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string UrlEncodeFormValue(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (char ch : text) {
        // Unsigned, so that bytes above 0x7F give a kHex index of 0 to 15.
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            encoded += ch;
        } else if (c == ' ') {
            encoded += '+';
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0x0F];
        }
    }
    return encoded;
}

std::string BuildHttpPostParams(const HttpPostParamList& params) {
    std::string body;
    for (const HttpPostParam& param : params) {
        // Even a pair of empty texts adds "=", so an empty body means the first pair.
        if (!body.empty()) body += '&';
        body += UrlEncodeFormValue(param.first);
        body += '=';
        body += UrlEncodeFormValue(param.second);
    }
    return body;
}
