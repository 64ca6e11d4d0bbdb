#pragma once
// Builds node trees and timelines from layout files. A layout file keeps its ".csb" name
// but holds UTF-8 JSON: {"layout": 1, "root": {node}, "timeline": {...}}. Files are read
// through FileUtils (search paths and packs apply), parsed once and cached by full path
// until purgeCache(), so a repeated load only creates nodes. Main thread only.
//
// Building one entry: the reader is the factory's class + "Reader" when the entry names
// a class, else kind + "Reader"; an unknown class logs "layout %s: no reader %s, using
// %s" and falls back to the kind's reader. Each child is built completely (created, set,
// its own children built, attached and called back) before it is attached itself, in
// file order: a ListView's widget child becomes an item (pushBackCustomItem), a
// PageView's panel child a page, a ScrollView's child goes into the inner container,
// any other child is a plain child. The callback runs right after each attach. A
// "ProjectNode" builds its nested file with the same callback; the entry's own common
// keys then override the nested root's, and the nested root is called back once, as a
// child of the outer tree. The root of the loaded file is never called back.
//
// Callbacks: a widget entry's {"type": "Click"|"Touch", "name"} is offered to the nearest
// node of the same file still being built (the widget, then its ancestors, the root
// included) that implements ui::WidgetCallbackHandler; a non-empty answer becomes the
// widget's listener.
//
// Enumerated props are strings: direction "vertical" | "horizontal" | "both" | "none"
// (LoadingBar: "left" | "right"), gravity "left" | "right" | "centerHorizontal" | "top"
// | "bottom" | "centerVertical", hAlign "left" | "center" | "right", vAlign "top" |
// "center" | "bottom". A resource is "file" or {"frame": "name"}.

#include <functional>
#include <string>

#include "pf/scene/Node.h"

namespace pf {

class ActionTimeline;

class LayoutLoader {
public:
    using Callback = std::function<void(Ref*)>;

    // The root of `file`, autoreleased, built now. Null when the file cannot be read
    // (logged "layout: cannot read %s"), is not valid JSON (logged "layout %s: parse
    // error %d at %u"), has no root, or the root's reader gives nothing.
    static Node* createNode(const std::string& file);
    // The same, calling `callback` with every node right after it is attached (children
    // before their parents, siblings in file order); never with the root.
    static Node* createNode(const std::string& file, const Callback& callback);
    // A new timeline (autoreleased) from the file's "timeline" section. A file without
    // one, or one that cannot be read or parsed (logged as above), gives an empty
    // timeline, so callers can always run it.
    static ActionTimeline* createTimeline(const std::string& file);
    // Forgets every parsed file; the next load of each reads it again.
    static void purgeCache();
    // Files currently parsed and cached.
    static std::size_t getCachedFileCount();

    // For readers of nested files ("ProjectNodeReader"): builds `file` as part of the
    // load in progress (its callback, its nesting), without calling back its root. A
    // file that is already being built further up the nesting is refused (logged
    // "layout %s: nested in itself") and gives null. Outside a load: createNode(file).
    static Node* createNestedNode(const std::string& file);
};

}  // namespace pf
