/*
 * Writes a node tree as text by recursion: writeNode() prints one line for a node, lets
 * writeLook() add what it shows, then descends with the node's transform joined to its parent's.
 * World positions thus come from one transform carried down instead of a climb to the root for
 * each node. Picture, shader, color and opacity appear only when they have something to tell,
 * while the fields at the start of a line are written for every node. of() supplies the starting
 * transform and trims the end.
 */
#include "SceneDump.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <typeinfo>

#include "pf/base/Trace.h"
#include "pf/graphics/ShaderProgram.h"
#include "pf/graphics/Sprite.h"
#include "pf/graphics/SpriteFrameCache.h"
#include "pf/graphics/Texture2D.h"
#include "pf/scene/Node.h"
#include "pf/ui/Button.h"
#include "pf/ui/CheckBox.h"
#include "pf/ui/ImageView.h"
#include "pf/ui/Layout.h"
#include "pf/ui/LoadingBar.h"
#include "pf/ui/Text.h"
#include "pf/ui/TextBMFont.h"

namespace {

using ResourceData = pf::ui::Widget::ResourceData;

// What a node shows: the image file as asked for, and the sheet frame when there is one.
struct Picture {
    std::string file;
    std::string frame;
};

std::string fileOf(const pf::Texture2D* texture) { return texture ? texture->getFileName() : std::string(); }

// A widget's request: a file, or a frame name whose sheet gives the file.
Picture pictureOf(const ResourceData& data) {
    if (data.type == pf::ui::Widget::TextureResType::LOCAL) return {data.file, ""};
    const pf::SpriteFrame* frame = pf::SpriteFrameCache::getInstance()->getSpriteFrameByName(data.file);
    // A frame missing from the cache leaves the file empty, but its name is still reported, so the
    // dump shows what the widget asked for.
    return {frame ? fileOf(frame->getTexture()) : "", data.file};
}

Picture pictureOf(const pf::Node& node) {
    if (auto* sprite = dynamic_cast<const pf::Sprite*>(&node))
        return {fileOf(sprite->getTexture()), sprite->getSpriteFrameName()};
    if (auto* view = dynamic_cast<const pf::ui::ImageView*>(&node)) return pictureOf(view->getRenderFile());
    if (auto* button = dynamic_cast<const pf::ui::Button*>(&node)) return pictureOf(button->getNormalFile());
    if (auto* bar = dynamic_cast<const pf::ui::LoadingBar*>(&node)) return pictureOf(bar->getRenderFile());
    if (auto* box = dynamic_cast<const pf::ui::CheckBox*>(&node)) return pictureOf(box->getBackGroundFile());
    if (auto* layout = dynamic_cast<const pf::ui::Layout*>(&node))
        return pictureOf(layout->getBackGroundImageFile());
    // A node of none of these types gets an empty picture, for which writeLook() writes neither
    // field.
    return {};
}

// True for text widgets, with their text.
bool textOf(const pf::Node& node, std::string* text) {
    if (auto* label = dynamic_cast<const pf::ui::Text*>(&node)) {
        *text = label->getString();
        return true;
    }
    if (auto* bm = dynamic_cast<const pf::ui::TextBMFont*>(&node)) {
        *text = bm->getString();
        return true;
    }
    return false;
}

// `value` rounded to 0.1, without a trailing ".0" and never "-0".
std::string tenths(float value) {
    const double rounded = std::round(static_cast<double>(value) * 10) / 10;
    char text[32];
    // 12.34 gives "12.3" and 5.02 gives "5.0", cut to "5" below. -0.04 rounds to negative zero,
    // which compares equal to 0 and is replaced by plain 0.0.
    std::snprintf(text, sizeof text, "%.1f", rounded == 0 ? 0.0 : rounded);
    std::string out = text;
    if (out.size() > 2 && out.compare(out.size() - 2, 2, ".0") == 0) out.resize(out.size() - 2);
    return out;
}

std::string quoted(const std::string& value) {
    std::string out = "\"";
    for (const char c : value) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
    return out + '"';
}

void writeQuoted(std::ostringstream& out, const char* key, const std::string& value) {
    if (!value.empty()) out << ' ' << key << '=' << quoted(value);
}

void writeLook(const pf::Node& node, std::ostringstream& out) {
    const Picture picture = pictureOf(node);
    writeQuoted(out, "file", picture.file);
    writeQuoted(out, "frame", picture.frame);
    const pf::Color3B& color = node.getDisplayedColor();
    // The unary plus makes each channel an int, since a stream writes a byte-sized value as a
    // character.
    if (color != pf::Color3B()) out << " color=(" << +color.r << ',' << +color.g << ',' << +color.b << ')';
    if (node.getDisplayedOpacity() != 255) out << " opacity=" << +node.getDisplayedOpacity();
    if (auto* sprite = dynamic_cast<const pf::Sprite*>(&node); sprite && sprite->getShaderProgram())
        writeQuoted(out, "shader", sprite->getShaderProgram()->getFragmentFile());
    std::string text;
    if (textOf(node, &text)) out << " text=" << quoted(text);
    if (auto* box = dynamic_cast<const pf::ui::CheckBox*>(&node))
        out << " selected=" << (box->isSelected() ? 1 : 0);
}

// One line for `node` and one for each descendant; `parentToWorld` places the node.
void writeNode(const pf::Node& node, const pf::AffineTransform& parentToWorld, int depth,
               std::ostringstream& out) {
    // A node's position is given in its parent's space, so only the parent's transform applies
    // here; the node's own is joined afterwards, for its children.
    const pf::Vec2 pos = parentToWorld.apply(node.getPosition());
    const pf::Size& size = node.getContentSize();
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << pf::Trace::classNameOf(typeid(node))
        << " name=" << quoted(node.getName()) << " tag=" << node.getTag()
        << " visible=" << (node.isVisible() ? 1 : 0) << " pos=(" << tenths(pos.x) << ',' << tenths(pos.y)
        << ") size=(" << tenths(size.width) << ',' << tenths(size.height) << ')';
    writeLook(node, out);
    out << '\n';
    const pf::AffineTransform toWorld = parentToWorld.concat(node.getNodeToParentTransform());
    for (const pf::Node* child : node.getChildren()) writeNode(*child, toWorld, depth + 1, out);
}

}  // namespace

std::string SceneDump::of(const pf::Node& root) {
    const pf::Node* parent = root.getParent();
    std::ostringstream out;
    // A root that has a parent starts from the parent's world transform, so a subtree dump gives
    // world positions just as a dump of the whole scene does.
    writeNode(root, parent ? parent->getNodeToWorldTransform() : pf::AffineTransform::IDENTITY, 0, out);
    std::string text = out.str();
    // writeNode() has written at least the root's line, so the text is not empty here and its last
    // character is a line break.
    text.pop_back();
    return text;
}
