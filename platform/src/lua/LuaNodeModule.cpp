// pf.loadLayout and the node and widget methods a bonus script builds its screen with.
// Nodes are pushed as "pf.Node", or as "pf.Widget", "pf.Button" and "pf.Text" for those
// widget kinds; a call on a destroyed node raises "invalid 'cobj' in function '<name>'".

#include <lua.hpp>
#include <string>

#include "LuaEngineModules.h"
#include "LuaFunctionRef.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/lua/LuaBinding.h"
#include "pf/scene/Node.h"
#include "pf/ui/Button.h"
#include "pf/ui/Text.h"
#include "pf/ui/Widget.h"

namespace pf::lua {
namespace {

constexpr const char* kNode = "pf.Node";
constexpr const char* kWidget = "pf.Widget";
constexpr const char* kButton = "pf.Button";
constexpr const char* kText = "pf.Text";

// The node argument `index` of `function`, which must be of `luaName` (or derived) and
// still exist; raises otherwise.
template <class T>
T* checkNode(lua_State* state, int index, const char* luaName, const char* function) {
    if (!isUserType(state, index, luaName))
        luaL_argerror(state, index, lua_pushfstring(state, "%s expected", luaName));
    T* node = dynamic_cast<T*>(static_cast<Node*>(toObject(state, index)));
    if (!node) luaL_error(state, "invalid 'cobj' in function '%s'", function);
    return node;
}

void pushNode(lua_State* state, Node* node) { pushObject(state, node, kNode); }

// pf.loadLayout(file) -> node: the layout's tree, not yet in the scene (it is freed at the
// end of the frame unless added somewhere); a layout that does not build raises.
int loadLayout(lua_State* state) {
    const char* file = luaL_checkstring(state, 1);
    Node* root = LayoutLoader::createNode(file);
    if (!root) return luaL_error(state, "layout '%s' cannot be built", file);
    pushNode(state, root);
    return 1;
}

// node:addChild(child): `child` may not have a parent yet.
int nodeAddChild(lua_State* state) {
    Node* node = checkNode<Node>(state, 1, kNode, "pf.Node:addChild");
    Node* child = checkNode<Node>(state, 2, kNode, "pf.Node:addChild");
    luaL_argcheck(state, child->getParent() == nullptr && child != node, 2, "node already has a parent");
    node->addChild(child);
    return 0;
}

// node:getChildByName(name) -> the first direct child of that name, or nil.
int nodeGetChildByName(lua_State* state) {
    Node* node = checkNode<Node>(state, 1, kNode, "pf.Node:getChildByName");
    pushNode(state, node->getChildByName(luaL_checkstring(state, 2)));
    return 1;
}

// widget:addClickEventListener(fn): fn() at each click, replacing the previous listener.
int widgetAddClickEventListener(lua_State* state) {
    ui::Widget* widget = checkNode<ui::Widget>(state, 1, kWidget, "pf.Widget:addClickEventListener");
    std::shared_ptr<LuaFunctionRef> function = LuaFunctionRef::fromArgument(state, 2);
    widget->addClickEventListener([function](Ref*) { function->call(); });
    return 0;
}

// button:setTitleText(text)
int buttonSetTitleText(lua_State* state) {
    ui::Button* button = checkNode<ui::Button>(state, 1, kButton, "pf.Button:setTitleText");
    button->setTitleText(luaL_checkstring(state, 2));
    return 0;
}

// text:setString(text)
int textSetString(lua_State* state) {
    ui::Text* text = checkNode<ui::Text>(state, 1, kText, "pf.Text:setString");
    text->setString(luaL_checkstring(state, 2));
    return 0;
}

constexpr luaL_Reg kFunctions[] = {
    {"loadLayout", &loadLayout},
    {nullptr, nullptr},
};

}  // namespace

void registerNodeModule(lua_State* state) {
    luaL_register(state, nullptr, kFunctions);
    registerType(state, kWidget, kNode, ObjectKind::Ref);
    registerType(state, kButton, kWidget, ObjectKind::Ref);
    registerType(state, kText, kWidget, ObjectKind::Ref);
    mapTypeName(typeid(ui::Widget).name(), kWidget);
    mapTypeName(typeid(ui::Button).name(), kButton);
    mapTypeName(typeid(ui::Text).name(), kText);
    addFunction(state, kNode, "addChild", &nodeAddChild);
    addFunction(state, kNode, "getChildByName", &nodeGetChildByName);
    addFunction(state, kWidget, "addClickEventListener", &widgetAddClickEventListener);
    addFunction(state, kButton, "setTitleText", &buttonSetTitleText);
    addFunction(state, kText, "setString", &textSetString);
}

}  // namespace pf::lua
