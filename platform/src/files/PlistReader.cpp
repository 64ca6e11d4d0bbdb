/*
 * Converts property-list XML into a ValueMap. The text is parsed into an element tree, the
 * top-level dict is located, and a recursive descent turns each element into a Value by its tag
 * name. The first problem stops the descent, and its message travels back up through the error
 * pointer. Loading from a file adds the read and logs either kind of failure.
 */
#include "pf/files/PlistReader.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"
#include "pf/files/XmlReader.h"

namespace pf {
namespace {

using Element = XmlReader::Element;

// Declared early because arrays and dicts call it for their contents, while it calls them for
// nested containers.
bool readValue(const Element& e, Value* out, std::string* error);

// Accepts surrounding whitespace, so " 42 " gives 42, but "" and "12x" are errors. A number
// outside the int range is kept as a double: 3000000000 becomes 3000000000.0.
bool readInteger(const Element& e, Value* out, std::string* error) {
    const char* text = e.text.c_str();
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    const long long n = std::strtoll(text, &end, 10);
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    if (end == text || *end != '\0' || errno == ERANGE) {
        *error = "bad integer \"" + e.text + "\"";
        return false;
    }
    *out = (n >= INT_MIN && n <= INT_MAX) ? Value(static_cast<int>(n)) : Value(static_cast<double>(n));
    return true;
}

bool readReal(const Element& e, Value* out, std::string* error) {
    const char* text = e.text.c_str();
    char* end = nullptr;
    const double d = std::strtod(text, &end);
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    if (end == text || *end != '\0') {
        *error = "bad real \"" + e.text + "\"";
        return false;
    }
    *out = Value(d);
    return true;
}

bool readArray(const Element& e, Value* out, std::string* error) {
    ValueVector items;
    items.reserve(e.children.size());
    for (const Element& child : e.children) {
        items.emplace_back();
        if (!readValue(child, &items.back(), error)) return false;
    }
    *out = Value(std::move(items));
    return true;
}

bool readDict(const Element& e, ValueMap* out, std::string* error) {
    const auto& c = e.children;
    // Children come in pairs, the key at i and its value at i + 1. An odd count leaves the last
    // key without a value, and a repeated key keeps the later value.
    for (std::size_t i = 0; i < c.size(); i += 2) {
        if (c[i].name != "key") {
            *error = "<key> expected in <dict>, got <" + c[i].name + ">";
            return false;
        }
        if (i + 1 == c.size()) {
            *error = "key \"" + c[i].text + "\" has no value";
            return false;
        }
        Value value;
        if (!readValue(c[i + 1], &value, error)) return false;
        (*out)[c[i].text] = std::move(value);
    }
    return true;
}

bool readValue(const Element& e, Value* out, std::string* error) {
    // Dates and data stay as the element's text; nothing is decoded.
    if (e.name == "string" || e.name == "date" || e.name == "data") {
        *out = Value(e.text);
        return true;
    }
    if (e.name == "integer") return readInteger(e, out, error);
    if (e.name == "real") return readReal(e, out, error);
    if (e.name == "true" || e.name == "false") {
        *out = Value(e.name == "true");
        return true;
    }
    if (e.name == "array") return readArray(e, out, error);
    if (e.name == "dict") {
        ValueMap map;
        if (!readDict(e, &map, error)) return false;
        *out = Value(std::move(map));
        return true;
    }
    *error = "unknown element <" + e.name + ">";
    return false;
}

// The top-level dict: the <plist> root's single child, or a bare <dict> root.
const Element* topDict(const Element& root, std::string* error) {
    if (root.name == "dict") return &root;
    if (root.name != "plist") {
        *error = "root is <" + root.name + ">, not <plist>";
        return nullptr;
    }
    if (root.children.size() != 1 || root.children[0].name != "dict") {
        *error = "<plist> must hold one <dict>";
        return nullptr;
    }
    return &root.children[0];
}

}  // namespace

// On failure out is empty, even if some entries had already been read. error may be null and is
// written only on failure.
bool parsePlist(const std::string& text, ValueMap* out, std::string* error) {
    out->clear();
    std::string message;
    Element root;
    const Element* dict = nullptr;
    if (XmlReader::parse(text, &root, &message)) dict = topDict(root, &message);
    if (dict && readDict(*dict, out, &message)) return true;
    out->clear();
    if (error) *error = message;
    return false;
}

// Returns an empty map on failure, just as for an empty dict; only the log tells them apart.
ValueMap getValueMapFromFile(const std::string& plist, const FileUtils* files) {
    // Null means the shared instance. FileUtils passes itself, so its own search paths apply.
    if (!files) files = FileUtils::getInstance();
    std::vector<std::uint8_t> data;
    if (!files->readFile(plist, &data)) {
        log("plist: cannot read %s", plist.c_str());
        return {};
    }
    ValueMap map;
    std::string error;
    if (!parsePlist(std::string(data.begin(), data.end()), &map, &error)) {
        log("plist: cannot parse %s (%s)", plist.c_str(), error.c_str());
    }
    return map;
}

}  // namespace pf
