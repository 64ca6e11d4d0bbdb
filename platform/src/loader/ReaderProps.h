#pragma once
// Small helpers the stock readers share to read props.

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "pf/base/Log.h"
#include "pf/loader/LayoutNode.h"
#include "pf/ui/Widget.h"

namespace pf::reader_props {

inline ui::Widget::TextureResType textureType(const LayoutResource& resource) {
    return resource.frame ? ui::Widget::TextureResType::PLIST : ui::Widget::TextureResType::LOCAL;
}

// The enumerator named by the string prop `key`; an unknown name is logged and gives
// nothing.
template <class E>
std::optional<E> propEnum(const LayoutNode& options, const std::string& key,
                          std::initializer_list<std::pair<const char*, E>> names) {
    auto text = options.propString(key);
    if (!text) return std::nullopt;
    for (const auto& entry : names)
        if (*text == entry.first) return entry.second;
    log("layout %s: bad %s", options.getSourceFile().c_str(), key.c_str());
    return std::nullopt;
}

// Calls load(name, type) when the resource prop `key` is present.
template <class Load>
void withResource(const LayoutNode& options, const std::string& key, Load load) {
    if (auto resource = options.propResource(key)) load(resource->name, textureType(*resource));
}

}  // namespace pf::reader_props
