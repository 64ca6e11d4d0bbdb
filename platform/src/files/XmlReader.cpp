/*
 * Turns XML text into a tree of elements, each holding a name, attributes, joined text and
 * children. XmlReader::parse clears the root, then a Parser walks the text once with a single
 * cursor, pos_: document skips what precedes the root, element reads a start tag, and content
 * calls element again for nested tags. A step that finds a fault returns false and its callers
 * pass that straight up, so the cursor stays where parsing stopped for the error message.
 */
#include "pf/files/XmlReader.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace pf {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Bytes from 0x80 up count as name characters, so UTF-8 names pass through undecoded. The cast
// comes first because isalnum is undefined for negative values.
bool isNameChar(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= 0x80 || std::isalnum(u) || c == '_' || c == ':' || c == '-' || c == '.';
}

// Picks the shortest UTF-8 form for cp, which the caller keeps at or below 0x10FFFF. For example,
// 0x20AC takes the three-byte branch and becomes E2 82 AC.
void appendUtf8(unsigned long cp, std::string* out) {
    if (cp < 0x80) {
        out->push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Recursive-descent parser over the whole text; the first fault ends the parse.
class Parser {
public:
    explicit Parser(const std::string& text) : text_(text) {}

    bool document(XmlReader::Element* root) {
        if (!skipMisc()) return false;
        if (!startsWith("<")) return fail("no root element");
        if (!element(root, 0)) return false;
        if (!skipMisc()) return false;
        // skipMisc stops at the first thing it does not know, so a second root or loose text
        // leaves pos_ short of the end.
        return pos_ == text_.size() || fail("content after the root element");
    }

    // The offset is where the cursor stopped: after the name for a mismatched end tag, but at the
    // opening marker for an unterminated comment.
    std::string error() const { return error_ + " at offset " + std::to_string(pos_); }

private:
    // The root has depth 0, so 257 nested levels parse and one more fails. The bound limits the
    // recursion between element and content, and with it the stack used.
    static constexpr int kMaxDepth = 256;

    bool fail(const std::string& message) {
        if (error_.empty()) error_ = message;
        return false;
    }
    // At the end of the text the compared part is empty and nothing matches, so callers need no
    // atEnd test. pos_ must not pass size(), or compare throws.
    bool startsWith(const char* s) const { return text_.compare(pos_, std::strlen(s), s) == 0; }
    bool atEnd() const { return pos_ >= text_.size(); }
    void skipSpace() {
        while (!atEnd() && isSpace(text_[pos_])) ++pos_;
    }
    // Moves past the next `terminator`; false when it never comes.
    bool skipPast(const char* terminator) {
        const std::size_t end = text_.find(terminator, pos_);
        if (end == std::string::npos) return false;
        pos_ = end + std::strlen(terminator);
        return true;
    }

    // Whitespace, comments, processing instructions and a DOCTYPE outside the root.
    bool skipMisc() {
        for (;;) {
            skipSpace();
            if (startsWith("<!--")) {
                if (!skipPast("-->")) return fail("unterminated comment");
            } else if (startsWith("<?")) {
                if (!skipPast("?>")) return fail("unterminated processing instruction");
            } else if (startsWith("<!DOCTYPE")) {
                const std::size_t close = text_.find('>', pos_);
                const std::size_t subset = text_.find('[', pos_);
                if (close == std::string::npos) return fail("unterminated DOCTYPE");
                // An internal subset holds '>' characters of its own, so skipping to the first '>'
                // would stop inside it. Without a '[' subset is npos, which is never below close.
                if (subset < close) return fail("DOCTYPE internal subset not supported");
                pos_ = close + 1;
            } else {
                return true;
            }
        }
    }

    bool name(std::string* out) {
        const std::size_t start = pos_;
        while (!atEnd() && isNameChar(text_[pos_])) ++pos_;
        if (pos_ == start) return fail("name expected");
        out->assign(text_, start, pos_ - start);
        return true;
    }

    // Decodes the reference at pos_ ('&') into out.
    bool reference(std::string* out) {
        const std::size_t semi = text_.find(';', pos_);
        // The distance limit keeps a bare '&' from pairing with a far-off ';'. The highest code
        // point fits: in &#x10FFFF; the ';' is 9 bytes after the '&'.
        if (semi == std::string::npos || semi - pos_ > 12) return fail("bad entity reference");
        const std::string ref = text_.substr(pos_ + 1, semi - pos_ - 1);
        static const struct {
            const char* name;
            char ch;
        } kNamed[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto& n : kNamed) {
            if (ref == n.name) {
                out->push_back(n.ch);
                pos_ = semi + 1;
                return true;
            }
        }
        // The size test guards ref[1] below, and also catches the empty reference "&;".
        if (ref.size() < 2 || ref[0] != '#') return fail("unknown entity &" + ref + ";");
        const bool hex = ref[1] == 'x' || ref[1] == 'X';
        const std::string digits = ref.substr(hex ? 2 : 1);
        char* end = nullptr;
        const unsigned long cp = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
        // strtoul stops at the first character that is not a digit, so &#12a; fails on *end. A
        // number too large for it comes back as ULONG_MAX and fails the range test.
        if (digits.empty() || *end != '\0' || cp == 0 || cp > 0x10FFFF)
            return fail("bad character reference");
        appendUtf8(cp, out);
        pos_ = semi + 1;
        return true;
    }

    // Either quote character may open the value, and the other may then appear inside it. White
    // space and line breaks are kept as written.
    bool attributeValue(std::string* out) {
        if (atEnd() || (text_[pos_] != '"' && text_[pos_] != '\'')) return fail("quoted value expected");
        const char quote = text_[pos_++];
        while (!atEnd() && text_[pos_] != quote) {
            if (text_[pos_] == '<') return fail("'<' in attribute value");
            if (text_[pos_] == '&') {
                if (!reference(out)) return false;
                // reference has already moved pos_ past the ';', so no further step is taken here.
                continue;
            }
            out->push_back(text_[pos_++]);
        }
        if (atEnd()) return fail("unterminated attribute value");
        ++pos_;
        return true;
    }

    // The start tag's attributes up to '>' or "/>"; sets `empty` for "/>".
    bool attributes(XmlReader::Element* e, bool* empty) {
        for (;;) {
            const std::size_t before = pos_;
            skipSpace();
            if (startsWith("/>")) {
                pos_ += 2;
                *empty = true;
                return true;
            }
            if (startsWith(">")) {
                ++pos_;
                *empty = false;
                return true;
            }
            // An unmoved cursor means no white space was read, so a="1"b="2" fails at b. The two
            // closers are tested earlier because they need no space before them.
            if (pos_ == before) return fail("space expected before attribute");
            std::string key, value;
            if (!name(&key)) return false;
            skipSpace();
            if (!startsWith("=")) return fail("'=' expected");
            ++pos_;
            skipSpace();
            if (!attributeValue(&value)) return false;
            // Checked before the move below, which empties key.
            if (e->hasAttribute(key)) return fail("duplicate attribute " + key);
            e->attributes.emplace_back(std::move(key), std::move(value));
        }
    }

    // Character data, markup and children up to the matching end tag.
    bool content(XmlReader::Element* e, int depth) {
        for (;;) {
            if (atEnd()) return fail("missing end tag </" + e->name + ">");
            if (startsWith("</")) {
                pos_ += 2;
                std::string closing;
                if (!name(&closing)) return false;
                if (closing != e->name)
                    return fail("end tag </" + closing + "> does not match <" + e->name + ">");
                skipSpace();
                if (!startsWith(">")) return fail("'>' expected");
                ++pos_;
                return true;
            }
            // The longer markers must be tested before the bare '<', or a comment or CDATA section
            // would be read as a child element.
            if (startsWith("<!--")) {
                if (!skipPast("-->")) return fail("unterminated comment");
            } else if (startsWith("<![CDATA[")) {
                const std::size_t start = pos_ + 9;
                if (!skipPast("]]>")) return fail("unterminated CDATA section");
                // pos_ now lies past the three-byte terminator. For <![CDATA[a<b]]> at offset 0,
                // start is 9 and pos_ is 15, so 3 bytes are copied, with no entity decoding.
                e->text.append(text_, start, pos_ - 3 - start);
            } else if (startsWith("<?")) {
                if (!skipPast("?>")) return fail("unterminated processing instruction");
            } else if (startsWith("<")) {
                // The child is filled in place. Its address holds because nothing else is added to
                // this vector until the call returns.
                e->children.emplace_back();
                if (!element(&e->children.back(), depth + 1)) return false;
            } else if (text_[pos_] == '&') {
                if (!reference(&e->text)) return false;
            } else {
                // Text on both sides of a child joins into one string: <a>x<b/>y</a> gives "xy".
                e->text.push_back(text_[pos_++]);
            }
        }
    }

    bool element(XmlReader::Element* e, int depth) {
        if (depth > kMaxDepth) return fail("elements nested too deeply");
        // Steps over the '<' unchecked; both callers have already matched it.
        ++pos_;  // '<'
        if (!name(&e->name)) return false;
        bool empty = false;
        if (!attributes(e, &empty)) return false;
        return empty || content(e, depth);
    }

    // Held by reference, so the text must outlive the parser.
    const std::string& text_;
    std::size_t pos_ = 0;
    std::string error_;
};

}  // namespace

// The fallback covers only an absent key; an attribute present with an empty value returns that
// empty value.
std::string XmlReader::Element::attribute(const std::string& key, const std::string& fallback) const {
    for (const auto& kv : attributes)
        if (kv.first == key) return kv.second;
    return fallback;
}

bool XmlReader::Element::hasAttribute(const std::string& key) const {
    for (const auto& kv : attributes)
        if (kv.first == key) return true;
    return false;
}

// Searches direct children only. The pointer refers into the children vector and dies when that
// vector changes.
const XmlReader::Element* XmlReader::Element::child(const std::string& childName) const {
    for (const Element& c : children)
        if (c.name == childName) return &c;
    return nullptr;
}

// After a failure root holds whatever was read before the fault. error may be null, and is left
// untouched on success.
bool XmlReader::parse(const std::string& text, Element* root, std::string* error) {
    *root = Element();
    Parser parser(text);
    if (parser.document(root)) return true;
    if (error) *error = parser.error();
    return false;
}

}  // namespace pf
