/*
 * Writes C++ binding code for a layout to the log, and runs the post-load hook of layout-built
 * nodes. printAllBindingWidget walks the tree twice, first for member declarations and then for
 * the assignments in the source file. Widgets whose names start with an underscore take part.
 * Handler lines collect in a shared vector during each walk and are printed after it, so they form
 * a block of their own.
 */
#include "Game/Widget/LayoutNodeProtocol.h"

#include "pf/base/Log.h"
#include "pf/scene/Node.h"

namespace {

// The widget type a child's description names: "Button" for a widget, "Node" for
// "<Node | Tag = 3>" (first word without its "<").
std::string typeOfDescription(const std::string& description) {
    // Text without the separator is returned whole. For "<Node | Tag = 3>" the first space is at
    // index 5, the word is "<Node" and the result is "Node".
    if (description.find(" | ") == std::string::npos) return description;
    std::string word = description.substr(0, description.find(' '));
    std::string type;
    for (char c : word) {
        if (c != '<') type += c;
    }
    return type;
}

void logDeclaration(const std::string& type, const std::string& name, const std::string& stem,
                    std::vector<std::string>& lines) {
    pf::log("%s *%s;", type.c_str(), name.c_str());
    // A Button named "_agreedButton" has the stem "agreedButton" and yields "void
    // agreedButtonButtonPressed(pf::Ref* sender);".
    if (type == "Button") lines.push_back("void " + stem + "ButtonPressed(pf::Ref* sender);");
}

void logBinding(const std::string& type, const pf::Node* child, const std::string& stem,
                const std::string& className, std::vector<std::string>& lines) {
    const std::string& name = child->getName();
    // The printed lookup goes by tag, so it finds the right widget only while tags in the layout
    // are unique.
    pf::log("%s = dynamic_cast<%s*>(pf::findDescendantByTag(this, %d));", name.c_str(), type.c_str(),
            child->getTag());
    if (type != "Button") return;
    const std::string handler = className + "::" + stem + "ButtonPressed";
    pf::log("%s->addClickEventListener([this](pf::Ref* sender) { %s(sender); });", name.c_str(),
            handler.c_str());
    lines.push_back("void " + handler + "(pf::Ref* sender) {}");
}

}  // namespace

void LayoutNodeProtocol::printAllBindingWidget(pf::Node* node, const char* typeName) {
    if (!node) return;
    // A null type name becomes an empty string, since std::string cannot be built from null.
    const std::string className = parseClassName(typeName ? typeName : "");
    std::vector<std::string> lines;
    pf::log("//-------------------------------%s Header Variable-------------------------------",
            className.c_str());
    printNodeChild(node, 0, lines, className);
    printTempVec(lines);
    pf::log("//-----------------------------------------------------------------------------");
    pf::log("-------------------------------%s CPP Variable----------------------------------",
            className.c_str());
    // Emptied so that the declarations of the first walk are not printed again with the
    // definitions.
    lines.clear();
    printNodeChild(node, 1, lines, className);
    printTempVec(lines);
    pf::log("-----------------------------------------------------------------------------");
}

void LayoutNodeProtocol::printNodeChild(pf::Node* node, int mode, std::vector<std::string>& lines,
                                        const std::string& className) {
    if (!node) return;
    for (pf::Node* child : node->getChildren()) {
        if (!child) continue;
        // Recursion comes before the name check, so bound widgets inside unnamed containers are
        // still found; children are logged before their parent.
        printNodeChild(child, mode, lines, className);
        const std::string& name = child->getName();
        if (name.empty() || name[0] != '_') continue;
        const std::string type = typeOfDescription(child->getDescription());
        const std::string stem = name.substr(1);
        if (mode == 0) {
            logDeclaration(type, name, stem, lines);
        } else {
            logBinding(type, child, stem, className, lines);
        }
    }
}

void LayoutNodeProtocol::printTempVec(const std::vector<std::string>& lines) {
    pf::log("%s", "");
    // Each line is passed as an argument, so a percent sign in a widget name is not read as a
    // format.
    for (const std::string& line : lines) pf::log("%s", line.c_str());
}

// Drops everything before the first letter that follows a digit, which strips the length prefix of
// a type name: "14AgreementLayer" becomes "AgreementLayer". Text with no such letter comes back
// unchanged.
std::string LayoutNodeProtocol::parseClassName(const std::string& text) const {
    bool digitSeen = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= '0' && c <= '9') {
            digitSeen = true;
        } else if (digitSeen && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
            return text.substr(i);
        }
    }
    return text;
}

void csbNodeLoadCallback(pf::Ref* object) {
    // The cast gives null for a null object and for one that does not implement the protocol; both
    // are skipped.
    auto* node = dynamic_cast<LayoutNodeProtocol*>(object);
    if (node) node->initAfterCreateNode();
}
