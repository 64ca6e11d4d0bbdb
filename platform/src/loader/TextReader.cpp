/*
 * Builds text labels from layout options: font, string, colour, area and alignment, then outline
 * and shadow, then the common node props. The two effects are nested maps, so they are read entry
 * by entry with the layout value decoders instead of the option getters. A missing or malformed
 * entry in such a map falls back to a default.
 */
#include "pf/loader/TextReader.h"

#include "loader/LayoutValues.h"
#include "loader/ReaderProps.h"
#include "pf/ui/Text.h"

namespace pf {
namespace {

// The map prop `key`, or null (a present value of another kind is logged).
const ValueMap* propMap(const LayoutNode& options, const std::string& key) {
    // The returned pointer refers into the options' own props, so it is valid only while they live
    // unchanged.
    auto it = options.getProps().find(key);
    if (it == options.getProps().end()) return nullptr;
    if (it->second.getType() == Value::Type::MAP) return &it->second.asValueMap();
    log("layout %s: bad %s", options.getSourceFile().c_str(), key.c_str());
    return nullptr;
}

// A missing key gives the null value, which the decoders turn into nullopt. Callers can then treat
// missing and malformed entries alike with value_or.
const Value& field(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? Value::Null : it->second;
}

void applyEffects(ui::Text* text, const LayoutNode& options) {
    namespace lv = layout_values;
    // The presence of the map turns the effect on. An empty map gives an opaque black outline of
    // width 1. A width of 1.5 also gives 1, because toInt refuses fractions and the default steps
    // in, without a log line.
    if (const ValueMap* outline = propMap(options, "outline")) {
        text->enableOutline(lv::toColor4B(field(*outline, "color")).value_or(Color4B{0, 0, 0, 255}),
                            lv::toInt(field(*outline, "width")).value_or(1));
    }
    // Each entry falls back separately: {"blur": 3} gives an opaque black shadow offset by (2, -2)
    // with blur 3.
    if (const ValueMap* shadow = propMap(options, "shadow")) {
        text->enableShadow(lv::toColor4B(field(*shadow, "color")).value_or(Color4B{0, 0, 0, 255}),
                           lv::toSize(field(*shadow, "offset")).value_or(Size(2, -2)),
                           lv::toInt(field(*shadow, "blur")).value_or(0));
    }
}

}  // namespace

TextReader* TextReader::getInstance() {
    static TextReader* instance = new TextReader;
    return instance;
}

Node* TextReader::createNodeWithOptions(const LayoutNode& options) {
    return createAndSet(ui::Text::create(), options);
}

void TextReader::setPropsWithOptions(Node* node, const LayoutNode& options) {
    using reader_props::propEnum;
    if (auto* text = dynamic_cast<ui::Text*>(node)) {
        if (auto font = options.propString("fontName")) text->setFontName(*font);
        if (auto size = options.propFloat("fontSize")) text->setFontSize(*size);
        if (auto string = options.propString("text")) text->setString(*string);
        if (auto color = options.propColor4B("textColor")) text->setTextColor(*color);
        if (auto area = options.propSize("areaSize")) text->setTextAreaSize(*area);
        // Alignment names outside the list are logged and leave the current alignment, unlike bad
        // entries inside the effect maps.
        if (auto h = propEnum<TextHAlignment>(options, "hAlign",
                                              {{"left", TextHAlignment::LEFT},
                                               {"center", TextHAlignment::CENTER},
                                               {"right", TextHAlignment::RIGHT}}))
            text->setTextHorizontalAlignment(*h);
        if (auto v = propEnum<TextVAlignment>(options, "vAlign",
                                              {{"top", TextVAlignment::TOP},
                                               {"center", TextVAlignment::CENTER},
                                               {"bottom", TextVAlignment::BOTTOM}}))
            text->setTextVerticalAlignment(*v);
        applyEffects(text, options);
    }
    NodeReader::setPropsWithOptions(node, options);
}

}  // namespace pf
