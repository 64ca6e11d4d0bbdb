#pragma once
// Turns the text of a layout file (UTF-8 JSON) into its immutable node tree and
// timeline. Pure: no file access, no caching. Main thread or any thread.

#include <memory>
#include <string>

#include "pf/action/TimelineData.h"
#include "pf/loader/LayoutNode.h"

namespace pf {

// One parsed layout file, shared by the cache and every build in progress.
struct ParsedLayout {
    LayoutNode root;
    std::shared_ptr<const TimelineData> timeline;  // never null; empty without "timeline"
};

class LayoutParser {
public:
    // Null on bad JSON (logged "layout %s: parse error %d at %u" with the error code and
    // byte offset) or when the document has no "root" object (logged). Values of the
    // wrong shape are logged ("layout %s: bad %s") and left out.
    static std::shared_ptr<const ParsedLayout> parse(const std::string& text, const std::string& file);

private:
    explicit LayoutParser(const std::string& file) : file_(file) {}
    bool readNode(const ValueMap& object, int depth, LayoutNode* node) const;
    void readCommon(const ValueMap& object, LayoutCommonOptions* common) const;
    void readLayoutComponent(const Value& value, LayoutCommonOptions* common) const;
    void readCallback(const Value& value, LayoutCommonOptions* common) const;
    TimelineData readTimeline(const ValueMap& object) const;
    void readAnimations(const Value& value, TimelineData* timeline) const;
    void readTracks(const Value& value, TimelineData* timeline) const;
    bool readTrack(const ValueMap& object, TimelineTrack* track) const;
    // Logs "layout %s: bad %s".
    void bad(const std::string& key) const;

    const std::string& file_;
};

}  // namespace pf
