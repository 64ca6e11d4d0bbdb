/*
 * Checks the form encoding of single values and then the joining of name and value pairs into a
 * request body. The pairs keep their list order, and an empty value still leaves its name and
 * equals sign.
 */
#include <gtest/gtest.h>

#include "Utils/HttpPostParams.h"

TEST(HttpPostParams, UrlEncodeFormValueTable) {
    struct Case {
        std::string text, encoded;
    };
    // Escapes use upper-case hex digits, and a space becomes a plus, so a real plus must become
    // %2B. The string with a zero byte gets an explicit length of 3, or the literal would end
    // after "a".
    const Case cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},  // unreserved text goes out byte-identical
        {"a&c=9", "a%26c%3D9"},
        {"a b", "a+b"},
        {"+", "%2B"},
        {"%", "%25"},
        {"/?#", "%2F%3F%23"},
        {"\xC3\xA9", "%C3%A9"},         // UTF-8 e-acute, byte by byte
        {"\xE4\xB8\xAD", "%E4%B8%AD"},  // a CJK character
        {std::string("a\0b", 3), "a%00b"},
        {"\n\t", "%0A%09"},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlEncodeFormValue(c.text), c.encoded) << c.text;
}

TEST(HttpPostParams, BuildHttpPostParamsTable) {
    struct Case {
        HttpPostParamList params;
        std::string body;
    };
    // Names are encoded like values: "na me" becomes "na+me".
    const Case cases[] = {
        {{}, ""},
        {{{"sceneId", "3"}}, "sceneId=3"},
        {{{"sceneId", "3"}, {"fieldID", "1"}}, "sceneId=3&fieldID=1"},
        {{{"a", ""}, {"b", "2"}}, "a=&b=2"},
        {{{"a", "1"}, {"b", ""}}, "a=1&b="},
        {{{"productID", "coins_1"}, {"token", "no token"}, {"isBudan", "false"}},
         "productID=coins_1&token=no+token&isBudan=false"},
        {{{"msg", "a&c=9"}}, "msg=a%26c%3D9"},
        {{{"na me", "v"}}, "na+me=v"},
        {{{"name", "J\xC3\xB6rg"}}, "name=J%C3%B6rg"},
    };
    for (const Case& c : cases) EXPECT_EQ(BuildHttpPostParams(c.params), c.body);
}

TEST(HttpPostParams, BuildsFromDynamicList) {
    HttpPostParamList params{{"a", "28"}};
    params.emplace_back("d", "ANDROID");
    EXPECT_EQ(BuildHttpPostParams(params), "a=28&d=ANDROID");
}
