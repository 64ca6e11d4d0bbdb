#pragma once
// The common look of the game's widgets and helpers that build common animated nodes:
// title shadow and outline, the grey (disabled) look, null-safe text and visibility
// setters, finding the texts inside a button, whole-image sprite frames, skeletal
// animations loaded from their three files, editor data of a node, and the remembered
// screen position of the top bar's gold display.
// Free functions; no state apart from that one position. Main thread only.

#include <functional>
#include <string>

#include "pf/base/Geometry.h"

namespace pf {
class Armature;
class EventCustom;
class Node;
class SpriteFrame;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace pf

// Shadow on the button's title label: colour (27, 5, 5, 255), offset (0, -2), blur 0.
// Null is ignored.
void addButtonShadow_2755_2(pf::ui::Button* button);
// Outline on the button's title label: colour (49, 49, 49, 255), width 2. Null is ignored.
void addButtonOutline_494949_2(pf::ui::Button* button);

// Gives the node a new shader program from "shader/General.vsh" with "shader/Gray.fsh"
// (grey) or "shader/Normal.fsh" (normal), at once. Only the node itself changes, not its
// children. Only sprites carry a program: null or any other node is ignored. Missing
// shader files leave the program as it was (the shader loader logs them).
void setSpriteColorState(pf::Node* node, bool grey);
// setSpriteColorState on the button's normal, pressed and disabled sprites; touch is
// not changed. Null is ignored.
void setButtonColorState(pf::ui::Button* button, bool grey);
// setButtonColorState(button, disabled), then touch enabled = !disabled. Null is ignored.
void setButtonDisable(pf::ui::Button* button, bool disabled);
// Gives `node` the window's size, lays it out and places it with `anchor` counting for its
// position, at the window point under that anchor: how every full-screen layout root is placed.
void fitToWindow(pf::Node* node, const pf::Vec2& anchor);
// fitToWindow with anchor (0.5, 0.5): centred in the window.
void fitToWindowCentred(pf::Node* node);

// The text's string set to `value`. Null (a widget the layout lacks) is ignored.
void setText(pf::ui::Text* text, const std::string& value);
// The node shown when `visible`, hidden otherwise. Null is ignored.
void showIf(pf::Node* node, bool visible);

// The text widget named "topText", "bottomText" or "stopText" found anywhere below the
// button (pre-order over its descendants), or null.
pf::ui::Text* getButtonTopText(pf::ui::Button* button);
pf::ui::Text* getButtonBottomText(pf::ui::Button* button);
pf::ui::Text* getButtonStopText(pf::ui::Button* button);

// A sprite frame over the whole image (0, 0, width, height), loading the image into the
// texture cache now when it is not there; autoreleased. Null (logged by the cache) when
// the image cannot load.
pf::SpriteFrame* createSpriteFrameByName(const std::string& path);

// Registers the skeletal animation files dir + name + ".png", ".plist" and ".xml" (the
// directory carries its own separator), then creates the armature `name`, scaled by
// `scale`, speed scale 1, nothing playing. A missing description logs the assertion line
// and gives null; so does a failed creation. When `parent` is given the armature is added
// to it (the parent owns it); otherwise it is autoreleased and attached nowhere.
pf::Armature* PreloadPlistAnimation(const std::string& dir, const std::string& name, pf::Node* parent,
                                    float scale);

// The string member `key` of the JSON object in the node's editor data (the custom
// property of its "ComExtensionData" component). "" when the node, the component or the
// member is missing or the member is not a string; a parse error logs
// "解析json出错:%d" with the parser's error code and the assertion line, and gives "".
std::string getJsonItem(pf::Node* node, const std::string& key);

// The process-wide screen position of the top bar's gold display, (0, 0) until set.
void setTopNodeGoldPosition(const pf::Vec2& position);
pf::Vec2 getTopNodeGoldPosition();

// Listens to the custom event `name` with `node`'s scene-graph priority: the listener ends
// with the node.
void addNodeEventListener(pf::Node* node, const std::string& name,
                          std::function<void(pf::EventCustom*)> handler);
