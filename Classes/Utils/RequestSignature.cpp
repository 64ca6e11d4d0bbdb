/*
 * Builds sorted name=value text and hexadecimal MD5 digests; the two steps are independent, and
 * the caller passes the text's bytes on.
 */
#include "Utils/RequestSignature.h"

#include <openssl/evp.h>

#include <cstdio>

bool cmp(const std::string& a, const std::string& b) { return a.compare(b) < 0; }

// std::map orders its names by std::less, which is the byte order of cmp.
std::string mapToString(const std::map<std::string, std::string>& pairs) {
    std::string text;
    // Each pair adds at least "=", so an empty text marks the first pair even when its name is
    // empty.
    for (const auto& pair : pairs) text += (text.empty() ? "" : "&") + pair.first + "=" + pair.second;
    return text;
}

std::string md5_encode(const void* data, std::size_t length) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    if (EVP_Digest(data, length, digest, &digestLength, EVP_md5(), nullptr) != 1) return "";
    std::string hex;
    // Two hexadecimal digits and the terminating zero.
    char digit[3];
    for (unsigned int i = 0; i < digestLength; ++i) {
        std::snprintf(digit, sizeof digit, "%02x", digest[i]);
        hex += digit;
    }
    return hex;
}

std::string XKWVMD5EncryptWithMap(const std::map<std::string, std::string>& /*pairs*/) { return ""; }
