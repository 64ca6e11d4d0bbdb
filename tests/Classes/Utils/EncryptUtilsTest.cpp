// Text encryption: AES-128-CBC against the published vectors of NIST SP 800-38A, round
// trips around the block size, the full padding check, and the pack password's use of the
// 32-bit xxHash against its published values.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "Utils/EncryptUtils.h"

namespace {

EncryptUtils::Block blockFromHex(const char* hex) {
    EncryptUtils::Block block{};
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<unsigned char>(std::stoi(std::string(hex + 2 * i, 2), nullptr, 16));
    return block;
}

std::string bytesFromHex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// NIST SP 800-38A, F.2.1 CBC-AES128.Encrypt.
const EncryptUtils::Block kNistKey = blockFromHex("2b7e151628aed2a6abf7158809cf4f3c");
const EncryptUtils::Block kNistIv = blockFromHex("000102030405060708090a0b0c0d0e0f");
const char kNistPlain[] =
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
// Base64 of the first 63 bytes of the vector's four cipher blocks
// 7649abac... 5086cb9b... 73bed6b8... 3ff1caa1...: those 84 characters do not depend on
// the padding block that follows.
const char kNistCipherBase64Prefix[] =
    "dkmrrIEZskbO6Y6bEukZfVCGy5tQchnuldsROpF2eLJzvta448F0O3EW5p4iIpUWP/HKoWgfrAkSDsowdYbh";

TEST(EncryptUtils, MatchesThePublishedCbcVectorFollowedByAPaddingBlock) {
    const std::string cipher = EncryptUtils::encrypt(bytesFromHex(kNistPlain), kNistKey, kNistIv);
    EXPECT_EQ(cipher.size(), 108u) << "five blocks: 80 bytes";
    EXPECT_EQ(cipher.substr(0, 84), kNistCipherBase64Prefix);
    EXPECT_EQ(EncryptUtils::decrypt(cipher, kNistKey, kNistIv), bytesFromHex(kNistPlain));
}

TEST(EncryptUtils, RoundTripsAroundTheBlockSize) {
    struct Case {
        std::size_t length;
        std::size_t base64Length;
    };
    const Case cases[] = {{0, 24}, {1, 24}, {15, 24}, {16, 44}, {17, 44}, {32, 64}};
    for (const Case& c : cases) {
        std::string text(c.length, '\0');
        for (std::size_t i = 0; i < c.length; ++i) text[i] = static_cast<char>(i * 37);
        const std::string cipher = EncryptUtils::encrypt(text);
        EXPECT_EQ(cipher.size(), c.base64Length) << c.length;
        EXPECT_EQ(EncryptUtils::decrypt(cipher), text) << c.length;
        EXPECT_NE(EncryptUtils::encrypt(text, kNistKey, kNistIv), cipher) << "the key is the built-in one";
    }
}

TEST(EncryptUtils, ATamperedPaddingGivesTheEmptyText) {
    // One block: 15 bytes of text and one padding byte 0x01. Decrypting under a vector
    // whose last byte differs turns that byte into 0x02 or 0x11: a last-byte-only check
    // would drop 2 bytes and answer 14, or overrun; the full check refuses both.
    const std::string cipher = EncryptUtils::encrypt("fifteen bytes!!", kNistKey, kNistIv);
    for (unsigned char flip : {0x03, 0x10}) {
        EncryptUtils::Block iv = kNistIv;
        iv[15] ^= flip;
        EXPECT_EQ(EncryptUtils::decrypt(cipher, kNistKey, iv), "") << int(flip);
    }
    EXPECT_EQ(EncryptUtils::decrypt(cipher, kNistKey, kNistIv), "fifteen bytes!!");
}

TEST(EncryptUtils, TextThatIsNotACipherTextGivesTheEmptyText) {
    const char* const texts[] = {"", "not base64!", "AAA", "AAAAAAAAAAAAAAAAAAAA", "A=AA"};
    for (const char* text : texts) EXPECT_EQ(EncryptUtils::decrypt(text), "") << text;
}

// Published 32-bit xxHash values (seed 0).
TEST(EncryptUtils, PackPasswordMixesEachByteWithTheIdentifiersXxHash) {
    struct Case {
        const char* identifier;
        std::uint32_t xxh32;
    };
    const Case cases[] = {
        {"", 0x02CC5D05u}, {"abc", 0x32D153FFu}, {"Nobody inspects the spammish repetition", 0xE2293B2Fu}};
    for (const Case& c : cases) {
        const std::string id = c.identifier;
        std::string mixed = id;
        for (std::size_t i = 0; i < id.size(); ++i)
            mixed[i] = static_cast<char>(static_cast<unsigned char>(id[i]) ^
                                         static_cast<unsigned char>(c.xxh32 >> (i % 4)));
        std::string expected = EncryptUtils::encrypt(mixed);
        std::replace(expected.begin(), expected.end(), '/', 'a');
        std::replace(expected.begin(), expected.end(), '=', 'Z');
        EXPECT_EQ(EncryptUtils::getPackPassword(id), expected) << id;
    }
    const std::string password = EncryptUtils::getDefaultPackPassword();
    EXPECT_FALSE(password.empty());
    EXPECT_EQ(password.find_first_of("/="), std::string::npos);
}

}  // namespace
