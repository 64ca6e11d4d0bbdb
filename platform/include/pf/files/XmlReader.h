#pragma once
// A small, strict XML reader for the engine's own files: property lists and the
// armature descriptions. It builds the whole element tree in memory.
//
// Read: elements, attributes ("..." or '...'), character data, CDATA sections,
// comments, the <?xml ...?> declaration, processing instructions and a <!DOCTYPE>
// without an internal subset. The five named entities and numeric references
// (&#NN; &#xHH;) are decoded to UTF-8. Character data is kept exactly, whitespace
// included. Any other construct, a mismatched end tag or trailing content is an error.
// Stateless; safe from any thread.

#include <string>
#include <utility>
#include <vector>

namespace pf {

class XmlReader {
public:
    struct Element {
        std::string name;
        std::vector<std::pair<std::string, std::string>> attributes;  // in file order
        std::vector<Element> children;                                // in file order
        std::string text;  // all character data directly inside, concatenated

        // The attribute's decoded value, or `fallback` when it is absent.
        std::string attribute(const std::string& key, const std::string& fallback = "") const;
        bool hasAttribute(const std::string& key) const;
        // The first child with that name, or null.
        const Element* child(const std::string& childName) const;
    };

    // Parses a whole document into `root`. On failure returns false, leaves `root`
    // unspecified and, when `error` is given, describes the fault and its byte offset.
    static bool parse(const std::string& text, Element* root, std::string* error = nullptr);
};

}  // namespace pf
