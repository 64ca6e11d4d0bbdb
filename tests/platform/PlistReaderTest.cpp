/*
 * Feeds property list text to a parser and checks the typed values that come out, then repeats the
 * check through files on disk. A successful parse fills the caller's map; a failed one returns
 * false, empties the map and sets an error message. The file functions return the map itself, so a
 * failure shows there as an empty map and a log line.
 */
#include <gtest/gtest.h>

#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"
#include "pf/files/PlistReader.h"
#include "support/TestEnvironment.h"

namespace {

using pf::Value;
using pf::ValueMap;

// Wraps the body in a complete document with a declaration and a DOCTYPE, so the parser must
// accept both. The body goes in unescaped, which lets tests pass entities or wrong elements.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n" +
           body + "\n</dict>\n</plist>\n";
}

TEST(PlistReader, ReadsEveryKind) {
    ValueMap map;
    std::string error;
    ASSERT_TRUE(pf::parsePlist(plist("<key>s</key><string>text</string>"
                                     "<key>i</key><integer>-42</integer>"
                                     "<key>big</key><integer>5000000000</integer>"
                                     "<key>r</key><real>0.25</real>"
                                     "<key>t</key><true/>"
                                     "<key>f</key><false/>"
                                     "<key>empty</key><string/>"
                                     "<key>when</key><date>2027-01-01T00:00:00Z</date>"
                                     "<key>list</key><array><integer>1</integer><string>two</string></array>"
                                     "<key>sub</key><dict><key>k</key><real>-1</real></dict>"),
                               &map, &error))
        << error;
    EXPECT_EQ(map.at("s"), Value("text"));
    EXPECT_EQ(map.at("i"), Value(-42));
    // 5000000000 is above the 32-bit limit of 2147483647, so the integer element is expected as a
    // double.
    EXPECT_EQ(map.at("big"), Value(5000000000.0));
    EXPECT_EQ(map.at("r"), Value(0.25));
    EXPECT_EQ(map.at("t"), Value(true));
    EXPECT_EQ(map.at("f"), Value(false));
    EXPECT_EQ(map.at("empty"), Value(""));
    // Dates have no type of their own here; the text is kept as written.
    EXPECT_EQ(map.at("when").asString(), "2027-01-01T00:00:00Z");
    EXPECT_EQ(map.at("list"), Value(pf::ValueVector{Value(1), Value("two")}));
    EXPECT_EQ(map.at("sub").asValueMap().at("k").asDouble(), -1.0);
    // Ten top-level keys went in. The nested "k" is not among them, so it must not leak into the
    // outer map.
    EXPECT_EQ(map.size(), 10u);
}

TEST(PlistReader, KeepsWhitespaceAndDecodesEntitiesInStrings) {
    ValueMap map;
    // Entities are decoded in keys as well as in strings. Whitespace is kept in a string but
    // ignored around an integer, so " 7 " reads as 7. The error argument is left out, as it is
    // optional.
    ASSERT_TRUE(pf::parsePlist(plist("<key>a &amp; b</key><string>  x &lt;&gt; &quot;y&quot;\n\t </string>"
                                     "<key>n</key><integer> 7 </integer>"),
                               &map));
    EXPECT_EQ(map.at("a & b").asString(), "  x <> \"y\"\n\t ");
    EXPECT_EQ(map.at("n").asInt(), 7);
}

TEST(PlistReader, MalformedTextGivesEmptyMap) {
    // The first five are well-formed XML that breaks the key and value rules inside the dict. The
    // last three skip the helper because their fault lies in the outer structure, such as the
    // missing closing plist tag.
    const std::string cases[] = {
        plist("<key>a</key>"),                                 // key without value
        plist("<string>x</string><string>y</string>"),         // value without key
        plist("<key>a</key><integer>abc</integer>"),           // not an integer
        plist("<key>a</key><real>1.5x</real>"),                // not a real
        plist("<key>a</key><color>red</color>"),               // unknown element
        "<plist><array/></plist>",                             // top level is not a dict
        "<root><dict/></root>",                                // not a plist
        "<plist><dict><key>a</key><string>x</string></dict>",  // not well-formed
    };
    for (const std::string& text : cases) {
        // Starts with an entry so that the empty check proves a failed parse clears old content,
        // not merely that it adds nothing.
        ValueMap map{{"stale", Value(1)}};
        std::string error;
        EXPECT_FALSE(pf::parsePlist(text, &map, &error)) << text;
        EXPECT_TRUE(map.empty()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(PlistReader, FilesReadThroughFileUtils) {
    pf::test::TempDir dir;
    dir.write("good.plist", plist("<key>name</key><string>ok</string>"));
    dir.write("bad.plist", plist("<key>name</key>"));
    // The recorder is shared, so earlier lines are dropped before the log checks below.
    pf::LogRecorder::clear();
    pf::FileUtils* files = pf::FileUtils::getInstance();

    EXPECT_EQ(files->getValueMapFromFile(dir.path() + "good.plist").at("name").asString(), "ok");
    // The free function and the FileUtils method must give the same result for one file.
    EXPECT_EQ(pf::getValueMapFromFile(dir.path() + "good.plist").at("name").asString(), "ok");

    EXPECT_TRUE(files->getValueMapFromFile(dir.path() + "bad.plist").empty());
    // The open bracket at the end of the expected text is where the parser's reason begins, so the
    // check does not depend on its wording.
    EXPECT_TRUE(pf::LogRecorder::contains("plist: cannot parse " + dir.path() + "bad.plist ("));

    // A file that cannot be read also gives an empty map, but logs "cannot read" where a bad one
    // logs "cannot parse".
    EXPECT_TRUE(pf::getValueMapFromFile("no/such.plist").empty());
    EXPECT_TRUE(pf::LogRecorder::contains("plist: cannot read no/such.plist"));
}

}  // namespace
