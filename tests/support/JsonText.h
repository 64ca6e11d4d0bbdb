#pragma once
// JSON text of a test case as a document; a text that does not parse fails the test.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

namespace pf::test {

inline rapidjson::Document parseJsonText(const char* text) {
    rapidjson::Document document;
    document.Parse(text);
    EXPECT_FALSE(document.HasParseError()) << text;
    return document;
}

}  // namespace pf::test
