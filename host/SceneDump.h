#pragma once
// A scene subtree as text a play script can read: one node a line, indented two spaces
// by depth, then the class and `key=value` fields:
//   name="..." tag=N visible=0|1 pos=(x,y) size=(w,h)
//   [file="..."] [frame="..."] [color=(r,g,b)] [opacity=N] [text="..."]
// pos is the node's position (its anchor point, or its lower-left corner when the anchor
// is ignored) in world space; size is its content size; both rounded to 0.1. file is the
// picture's file name as the game asked for it (a sprite's: the name its image was first
// loaded by) and frame the sheet frame it shows; color
// and opacity are the displayed values, given when they differ from white and 255; text is
// that of text widgets. Quoted values escape '"', '\' and line breaks.
// Built only when asked; nothing is kept between dumps. Main thread only.

#include <string>

namespace pf {
class Node;
}

class SceneDump {
public:
    // `root` and its descendants, `root` at depth 0; no final line break.
    static std::string of(const pf::Node& root);
};
