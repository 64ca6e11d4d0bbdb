// Request-signing helpers: sorted pairs and the MD5 digest against RFC 1321's test suite.

#include <gtest/gtest.h>

#include <string>

#include "Utils/RequestSignature.h"

namespace {

TEST(RequestSignature, Md5MatchesTheRfc1321TestSuite) {
    struct Case {
        std::string text;
        const char* digest;
    };
    // The 80-digit text is longer than MD5's 64-byte block, so it also checks that state carries
    // over from one block to the next.
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) EXPECT_EQ(md5_encode(c.text.data(), c.text.size()), c.digest) << c.text;
}

TEST(RequestSignature, PairsAreJoinedInByteOrderOfTheirNames) {
    EXPECT_EQ(mapToString({{"b", "2"}, {"a", "1"}}), "a=1&b=2");
    // "B" (0x42) sorts before "b" (0x62), and the lead byte 0xC3 after both. Values go in
    // unescaped, and an empty one keeps its "b=".
    EXPECT_EQ(mapToString({{"b", ""}, {"B", "x=y"}, {"\xC3\xA9", "3"}}), "B=x=y&b=&\xC3\xA9=3");
    EXPECT_EQ(mapToString({}), "");
    EXPECT_TRUE(cmp("B", "a"));
    // Read as signed char, 0xC3 would be -61 and sort before "a" (97).
    EXPECT_TRUE(cmp("a", "\xC3\xA9")) << "bytes compare unsigned";
    // Equal names give false, as a strict weak ordering requires.
    EXPECT_FALSE(cmp("a", "a"));
    EXPECT_EQ(XKWVMD5EncryptWithMap({{"a", "1"}}), "");
}

}  // namespace
