/*
 * Parses layout JSON in two passes: toValue copies the rapidjson document into engine values under
 * a depth limit, then a short-lived LayoutParser walks those values to fill the node tree and the
 * timeline. readNode recurses through the children and readTimeline gathers animations and tracks.
 * Faults inside an entry are mostly local: the bad value, child, key or track is logged and left
 * out while its neighbours are kept. Bad JSON, excess depth or a missing root object fails the
 * whole file with null.
 */
#include "loader/LayoutParser.h"

#include <rapidjson/document.h>
#include <rapidjson/error/error.h>

#include <algorithm>

#include "loader/LayoutValues.h"
#include "pf/base/JsonParse.h"
#include "pf/base/Log.h"

namespace pf {
namespace {

namespace lv = layout_values;

// Deeper documents are refused rather than walked recursively.
constexpr int MAX_DEPTH = 128;

// The JSON value as an engine value; false when it nests deeper than MAX_DEPTH.
bool toValue(const rapidjson::Value& json, int depth, Value* out) {
    // The document is depth 0 and its root object 1; below that each children array and each child
    // object adds one. A node 63 levels under the root thus sits at 127 and passes, while one 64
    // levels down sits at 129 and is refused.
    if (depth > MAX_DEPTH) return false;
    if (json.IsObject()) {
        ValueMap map;
        for (auto it = json.MemberBegin(); it != json.MemberEnd(); ++it) {
            Value item;
            if (!toValue(it->value, depth + 1, &item)) return false;
            // Assignment by key means that a name repeated within one object keeps its last value.
            // The explicit length preserves names that contain a zero character.
            map[std::string(it->name.GetString(), it->name.GetStringLength())] = std::move(item);
        }
        *out = Value(std::move(map));
    } else if (json.IsArray()) {
        ValueVector items;
        items.reserve(json.Size());
        for (const auto& element : json.GetArray()) {
            // The element is added first and filled in place; on failure the half-built list is
            // simply dropped, as *out is assigned only after the loop.
            items.emplace_back();
            if (!toValue(element, depth + 1, &items.back())) return false;
        }
        *out = Value(std::move(items));
    } else if (json.IsString()) {
        *out = Value(std::string(json.GetString(), json.GetStringLength()));
    } else if (json.IsBool()) {
        *out = Value(json.GetBool());
    } else if (json.IsInt()) {
        *out = Value(json.GetInt());
    } else if (json.IsNumber()) {
        *out = Value(json.GetDouble());
    } else {
        *out = Value();
    }
    // JSON null also succeeds: it becomes an empty Value and its key stays present. A number
    // outside the int range, such as 3000000000, has been stored as a double.
    return true;
}

// The result points into `object`, so it is valid only while that map lives and the entry stays in
// it. Null means the key is absent.
const Value* find(const ValueMap& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &it->second;
}

// Accepts null so that it can wrap find directly: a missing key and a value of another type both
// give null.
const ValueMap* asMap(const Value* value) {
    return value && value->getType() == Value::Type::MAP ? &value->asValueMap() : nullptr;
}

const ValueVector* asVector(const Value* value) {
    return value && value->getType() == Value::Type::VECTOR ? &value->asValueVector() : nullptr;
}

// Decodes object[key] into *out when present; logs a value of the wrong shape.
template <class T, class Decode>
void readKey(const ValueMap& object, const char* key, Decode decode, const std::string& file,
             std::optional<T>* out) {
    // On a missing or malformed value *out keeps what it held, so callers start with empty
    // optionals and test those afterwards.
    const Value* value = find(object, key);
    if (!value) return;
    // The decoder's result type may differ from T; the cast at the end converts it.
    auto decoded = decode(*value);
    if (!decoded) {
        log("layout %s: bad %s", file.c_str(), key);
        return;
    }
    *out = static_cast<T>(*decoded);
}

// Matching is exact and case-sensitive: "scale" is found, "Scale" is not. On false *property is
// untouched, and readTrack rejects the track.
bool propertyFromName(const std::string& name, TimelineProperty* property) {
    static const std::pair<const char*, TimelineProperty> names[] = {
        {"position", TimelineProperty::POSITION}, {"scale", TimelineProperty::SCALE},
        {"rotation", TimelineProperty::ROTATION}, {"opacity", TimelineProperty::OPACITY},
        {"visible", TimelineProperty::VISIBLE},   {"color", TimelineProperty::COLOR},
    };
    for (const auto& entry : names) {
        if (name == entry.first) {
            *property = entry.second;
            return true;
        }
    }
    return false;
}

// The key's components for `property`; false when the value has the wrong shape.
bool keyValue(TimelineProperty property, const Value& value, std::array<float, 3>* out) {
    // Every property is flattened to three floats with unused places set to 0, so tracks share one
    // key format: a visible key of true becomes {1, 0, 0}, and a position of (4, 7) becomes {4, 7,
    // 0}.
    switch (property) {
        case TimelineProperty::POSITION:
        case TimelineProperty::SCALE: {
            auto v = property == TimelineProperty::POSITION ? lv::toVec2(value) : lv::toScale(value);
            if (!v) return false;
            *out = {v->x, v->y, 0};
            return true;
        }
        case TimelineProperty::ROTATION: {
            auto v = lv::toFloat(value);
            if (!v) return false;
            *out = {*v, 0, 0};
            return true;
        }
        case TimelineProperty::OPACITY: {
            auto v = lv::toByte(value);
            if (!v) return false;
            *out = {static_cast<float>(*v), 0, 0};
            return true;
        }
        case TimelineProperty::VISIBLE: {
            auto v = lv::toBool(value);
            if (!v) return false;
            *out = {*v ? 1.f : 0.f, 0, 0};
            return true;
        }
        case TimelineProperty::COLOR: {
            auto v = lv::toColor3B(value);
            if (!v) return false;
            *out = {static_cast<float>(v->r), static_cast<float>(v->g), static_cast<float>(v->b)};
            return true;
        }
    }
    return false;
}

}  // namespace

std::shared_ptr<const ParsedLayout> LayoutParser::parse(const std::string& text, const std::string& file) {
    rapidjson::Document document;
    const rapidjson::ParseResult result = parseJson(&document, text);
    if (!result) {
        log("layout %s: parse error %d at %u", file.c_str(), static_cast<int>(result.Code()),
            static_cast<unsigned>(result.Offset()));
        return nullptr;
    }
    Value value;
    // Must succeed before anything else is read, because the rest of the parser works on engine
    // values and not on the rapidjson document.
    if (!toValue(document, 0, &value)) {
        log("layout %s: nested too deeply", file.c_str());
        return nullptr;
    }
    const ValueMap* top = asMap(&value);
    // A document whose top level is an array or a plain value leaves `top` null and ends in the
    // same "no root" failure as an object without one.
    const ValueMap* root = top ? asMap(find(*top, "root")) : nullptr;
    if (!root) {
        log("layout %s: no root", file.c_str());
        return nullptr;
    }
    // The parser holds `file` by reference, so it stays a local of this call; the nodes get their
    // own source name in readNode.
    LayoutParser parser(file);
    auto parsed = std::make_shared<ParsedLayout>();
    if (!parser.readNode(*root, 0, &parsed->root)) return nullptr;
    const ValueMap* timeline = asMap(find(*top, "timeline"));
    parsed->timeline =
        std::make_shared<const TimelineData>(timeline ? parser.readTimeline(*timeline) : TimelineData());
    return parsed;
}

// Returns false only for excess depth, and that result passes up through each recursive call until
// parse gives up the whole file.
bool LayoutParser::readNode(const ValueMap& object, int depth, LayoutNode* node) const {
    if (depth > MAX_DEPTH) return false;
    node->sourceFile_ = file_;
    if (const Value* kind = find(object, "kind")) node->kind_ = kind->asString();
    if (const Value* className = find(object, "class")) node->className_ = className->asString();
    // A node without a kind is logged but kept, since LayoutLoader can still build it from its
    // class reader.
    if (node->kind_.empty()) bad("kind");
    readCommon(object, &node->common_);
    // Copied because the source map belongs to a value tree that dies when parse returns. The
    // props stay undecoded here; the node's prop methods decode them on request.
    if (const ValueMap* props = asMap(find(object, "props"))) node->props_ = *props;
    if (node->kind_ == "ProjectNode") {
        const Value* file = find(object, "file");
        // A "file" beside "kind" wins over one inside "props".
        if (!file) file = find(node->props_, "file");
        if (file) node->nestedFile_ = file->asString();
    }
    const Value* children = find(object, "children");
    if (!children) return true;
    const ValueVector* list = asVector(children);
    // The node itself survives a malformed list and becomes a leaf.
    if (!list) {
        bad("children");
        return true;
    }
    node->children_.reserve(list->size());
    for (const Value& child : *list) {
        const ValueMap* childObject = asMap(&child);
        // Skips just this child; later siblings are still read and keep their order.
        if (!childObject) {
            bad("children");
            continue;
        }
        node->children_.emplace_back();
        // The pointer to the new last child stays valid during the call, as the recursion adds to
        // that child's own list and not to this one.
        if (!readNode(*childObject, depth + 1, &node->children_.back())) return false;
    }
    return true;
}

// Fills one optional per key, so an absent key stays distinct from an explicit 0 or false. The
// decoder chosen on each line sets the accepted shape: scale uses toScale where position and
// anchor use toVec2.
void LayoutParser::readCommon(const ValueMap& object, LayoutCommonOptions* c) const {
    readKey(object, "name", lv::toString, file_, &c->name);
    readKey(object, "tag", lv::toInt, file_, &c->tag);
    readKey(object, "actionTag", lv::toInt, file_, &c->actionTag);
    readKey(object, "z", lv::toInt, file_, &c->z);
    readKey(object, "position", lv::toVec2, file_, &c->position);
    readKey(object, "anchor", lv::toVec2, file_, &c->anchor);
    readKey(object, "scale", lv::toScale, file_, &c->scale);
    readKey(object, "size", lv::toSize, file_, &c->size);
    readKey(object, "ignoreAnchor", lv::toBool, file_, &c->ignoreAnchor);
    readKey(object, "visible", lv::toBool, file_, &c->visible);
    readKey(object, "rotation", lv::toFloat, file_, &c->rotation);
    readKey(object, "opacity", lv::toByte, file_, &c->opacity);
    readKey(object, "color", lv::toColor3B, file_, &c->color);
    readKey(object, "cascadeOpacity", lv::toBool, file_, &c->cascadeOpacity);
    readKey(object, "cascadeColor", lv::toBool, file_, &c->cascadeColor);
    readKey(object, "flipX", lv::toBool, file_, &c->flipX);
    readKey(object, "flipY", lv::toBool, file_, &c->flipY);
    readKey(object, "touchEnabled", lv::toBool, file_, &c->touchEnabled);
    readKey(object, "enabled", lv::toBool, file_, &c->enabled);
    readKey(object, "customProperty", lv::toString, file_, &c->customProperty);
    if (const Value* callback = find(object, "callback")) readCallback(*callback, c);
    if (const Value* layout = find(object, "layout")) readLayoutComponent(*layout, c);
}

// A binding is stored whole or not at all: both type and name must decode.
void LayoutParser::readCallback(const Value& value, LayoutCommonOptions* common) const {
    const ValueMap* object = asMap(&value);
    const Value* type = object ? find(*object, "type") : nullptr;
    const Value* name = object ? find(*object, "name") : nullptr;
    auto typeText = type ? lv::toString(*type) : std::nullopt;
    auto nameText = name ? lv::toString(*name) : std::nullopt;
    // Unknown types have to be stopped here, because LayoutLoader treats whatever is not "Click"
    // as a touch binding. "Hold" would otherwise be attached as a touch listener.
    if (!typeText || !nameText || (*typeText != "Click" && *typeText != "Touch")) {
        bad("callback");
        return;
    }
    common->callback = LayoutCallbackBinding{*typeText, *nameText};
}

void LayoutParser::readLayoutComponent(const Value& value, LayoutCommonOptions* common) const {
    const ValueMap* object = asMap(&value);
    if (!object) {
        bad("layout");
        return;
    }
    LayoutComponentOptions o;
    readKey(*object, "percentPosition", lv::toVec2, file_, &o.percentPosition);
    readKey(*object, "percentSize", lv::toVec2, file_, &o.percentSize);
    readKey(*object, "usePercentPosition", lv::toBool, file_, &o.usePercentPosition);
    readKey(*object, "usePercentSize", lv::toBool, file_, &o.usePercentSize);
    readKey(*object, "stretchWidth", lv::toBool, file_, &o.stretchWidth);
    readKey(*object, "stretchHeight", lv::toBool, file_, &o.stretchHeight);
    readKey(*object, "centerHorizontal", lv::toBool, file_, &o.centerHorizontal);
    readKey(*object, "centerVertical", lv::toBool, file_, &o.centerVertical);
    // Each side is read separately, so a malformed "left" does not lose "right". If margins is not
    // an object, the sides stay empty but the other layout keys are kept.
    if (const Value* marginsValue = find(*object, "margins")) {
        const ValueMap* margins = asMap(marginsValue);
        if (!margins) bad("margins");
        if (margins) {
            readKey(*margins, "left", lv::toFloat, file_, &o.leftMargin);
            readKey(*margins, "right", lv::toFloat, file_, &o.rightMargin);
            readKey(*margins, "top", lv::toFloat, file_, &o.topMargin);
            readKey(*margins, "bottom", lv::toFloat, file_, &o.bottomMargin);
        }
    }
    // Assigned even when no key was read, so "layout": {} still stores a set of options with its
    // defaults.
    common->layout = o;
}

TimelineData LayoutParser::readTimeline(const ValueMap& object) const {
    TimelineData timeline;
    std::optional<int> duration;
    std::optional<float> speed;
    readKey(object, "duration", lv::toInt, file_, &duration);
    readKey(object, "speed", lv::toFloat, file_, &speed);
    // A missing duration counts as 0 and a negative one is raised to it: -5 gives 0. The speed
    // defaults to 1 but is not clamped.
    timeline.duration = std::max(0, duration.value_or(0));
    timeline.speed = speed.value_or(1.f);
    if (const Value* animations = find(object, "animations")) readAnimations(*animations, &timeline);
    if (const Value* tracks = find(object, "tracks")) readTracks(*tracks, &timeline);
    return timeline;
}

void LayoutParser::readAnimations(const Value& value, TimelineData* timeline) const {
    const ValueVector* list = asVector(&value);
    if (!list) {
        bad("animations");
        return;
    }
    for (const Value& item : *list) {
        const ValueMap* object = asMap(&item);
        std::optional<std::string> name;
        std::optional<int> start, end;
        // An item that is not an object leaves all three optionals empty and so fails the test
        // below.
        if (object) {
            readKey(*object, "name", lv::toString, file_, &name);
            readKey(*object, "start", lv::toInt, file_, &start);
            readKey(*object, "end", lv::toInt, file_, &end);
        }
        // Start and end may be equal: 5 to 5 is accepted, 10 to 5 is rejected. The null tests must
        // come first, as the later ones dereference the optionals.
        if (!name || !start || !end || *start < 0 || *end < *start) {
            bad("animations");
            continue;
        }
        timeline->animations.push_back({*name, *start, *end});
    }
}

void LayoutParser::readTracks(const Value& value, TimelineData* timeline) const {
    const ValueVector* list = asVector(&value);
    if (!list) {
        bad("tracks");
        return;
    }
    for (const Value& item : *list) {
        const ValueMap* object = asMap(&item);
        TimelineTrack track;
        // The track is filled in a local, so a rejected one leaves nothing behind in the timeline.
        if (!object || !readTrack(*object, &track)) {
            bad("tracks");
            continue;
        }
        timeline->tracks.push_back(std::move(track));
    }
}

bool LayoutParser::readTrack(const ValueMap& object, TimelineTrack* track) const {
    std::optional<int> actionTag;
    std::optional<std::string> property;
    readKey(object, "actionTag", lv::toInt, file_, &actionTag);
    readKey(object, "property", lv::toString, file_, &property);
    const ValueVector* frames = asVector(find(object, "frames"));
    // propertyFromName comes last because it needs a decoded name. It also has to run before the
    // loop, where keyValue picks the value's shape from track->property.
    if (!actionTag || !property || !frames || !propertyFromName(*property, &track->property)) return false;
    track->actionTag = *actionTag;
    for (const Value& item : *frames) {
        const ValueMap* key = asMap(&item);
        const Value* frameValue = key ? find(*key, "frame") : nullptr;
        const Value* keyedValue = key ? find(*key, "value") : nullptr;
        auto frame = frameValue ? lv::toInt(*frameValue) : std::nullopt;
        TimelineKeyFrame keyFrame;
        // A bad key is dropped without ending the track. The test order matters: keyedValue is
        // checked for null before it is dereferenced.
        if (!frame || *frame < 0 || !keyedValue || !keyValue(track->property, *keyedValue, &keyFrame.value)) {
            bad("frames");
            continue;
        }
        keyFrame.frame = *frame;
        track->frames.push_back(keyFrame);
    }
    // Stability keeps keys of an equal frame in file order, which the next loop relies on to tell
    // the later one. Keys at 10 (A), 0 and 10 (B) sort to 0, 10 (A), 10 (B) and end as 0, 10 (B).
    std::stable_sort(track->frames.begin(), track->frames.end(),
                     [](const TimelineKeyFrame& a, const TimelineKeyFrame& b) { return a.frame < b.frame; });
    // A later key of an equal frame replaces the earlier one.
    auto& keys = track->frames;
    for (std::size_t i = 1; i < keys.size();) {
        if (keys[i].frame == keys[i - 1].frame) {
            // Erases the earlier key and leaves i alone: the survivor moves to i - 1 and is
            // compared with the next key, so a run of three equal frames also shrinks to its last.
            keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(i) - 1);
            continue;
        }
        ++i;
    }
    // A track that is kept therefore has at least one key, with strictly rising frames from 0
    // upwards.
    return !keys.empty();
}

void LayoutParser::bad(const std::string& key) const { log("layout %s: bad %s", file_.c_str(), key.c_str()); }

}  // namespace pf
