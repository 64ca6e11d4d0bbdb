/*
 * Feeds small documents to XmlReader::parse and inspects the Element tree it fills, or the error
 * text it leaves. The first two tests cover accepted input: prolog, attributes, CDATA, entities
 * and whitespace. The last one runs a table of malformed documents through the same call and
 * expects each to be refused with a position.
 */
#include <gtest/gtest.h>

#include "pf/files/XmlReader.h"

namespace {

using pf::XmlReader;

TEST(XmlReader, ReadsElementsAttributesAndText) {
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//x//EN\" \"http://example.invalid/x.dtd\">\n"
        "<!-- leading comment -->\n"
        "<armature name=\"upgrade\" width='200' height = \"100\">"
        "<movement name=\"once\" frames=\"48\" loop=\"0\"/>"
        "<!-- inner -->"
        "<movement name=\"idle\" frames=\"60\" loop=\"1\"></movement>"
        "<note><![CDATA[a <raw> & text]]></note>"
        "</armature>\n";
    // The prolog, DOCTYPE and comments must leave no trace in the tree: the root is armature, and
    // its children are the two movement elements and the note.
    XmlReader::Element root;
    std::string error;
    ASSERT_TRUE(XmlReader::parse(text, &root, &error)) << error;
    EXPECT_EQ(root.name, "armature");
    EXPECT_EQ(root.attribute("name"), "upgrade");
    EXPECT_EQ(root.attribute("width"), "200");
    EXPECT_EQ(root.attribute("height"), "100");
    // The second argument is the fallback for an attribute that is not there.
    EXPECT_EQ(root.attribute("absent", "dflt"), "dflt");
    ASSERT_EQ(root.children.size(), 3u);
    EXPECT_EQ(root.children[0].attribute("name"), "once");
    EXPECT_EQ(root.children[1].attribute("frames"), "60");
    ASSERT_NE(root.child("note"), nullptr);
    // CDATA content is taken literally, so the angle brackets make no element and the bare
    // ampersand is no entity.
    EXPECT_EQ(root.child("note")->text, "a <raw> & text");
    EXPECT_EQ(root.child("missing"), nullptr);
}

TEST(XmlReader, DecodesEntitiesAndKeepsWhitespace) {
    XmlReader::Element root;
    ASSERT_TRUE(XmlReader::parse(
        "<s a=\"&quot;x&amp;y&quot;\">  &lt;a&gt; &amp; &apos;&#65;&#x4E2D;\n\t </s>", &root));
    EXPECT_EQ(root.attribute("a"), "\"x&y\"");
    // Leading spaces and the trailing newline, tab and space stay in the text. The decimal
    // reference 65 becomes A, and the hexadecimal 4E2D becomes its three UTF-8 bytes E4 B8 AD.
    EXPECT_EQ(root.text, "  <a> & 'A\xE4\xB8\xAD\n\t ");
}

TEST(XmlReader, RejectsMalformedDocuments) {
    const char* cases[] = {
        "",                                    // no root
        "<a>",                                 // missing end tag
        "<a></b>",                             // mismatched end tag
        "<a x=1/>",                            // unquoted attribute
        "<a x='1' x='2'/>",                    // duplicate attribute
        "<a>&bogus;</a>",                      // unknown entity
        "<a>&#0;</a>",                         // bad character reference
        "<a/><b/>",                            // two roots
        "<a/>trailing",                        // content after the root
        "<!DOCTYPE a [<!ENTITY e 'v'>]><a/>",  // internal subset
        "<a><!-- never closed </a>",           // unterminated comment
        "<a x=\"1\"y=\"2\"/>",                 // no space between attributes
    };
    for (const char* text : cases) {
        XmlReader::Element root;
        std::string error;
        EXPECT_FALSE(XmlReader::parse(text, &root, &error)) << text;
        // A refusal must also say where it happened, even for the empty document, which has no
        // characters to point at.
        EXPECT_NE(error.find("at offset"), std::string::npos) << text;
    }
}

}  // namespace
