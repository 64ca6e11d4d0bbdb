/*
 * Shares textures by full file path, so several names for one file give one texture. addImage
 * loads within the call; addImageAsync hands the file read to runInBackground and creates the
 * texture in its completion step. Both resolve names with keyFor, look in textures_ and store new
 * textures through insertLoaded.
 */
#include "pf/graphics/TextureCache.h"

#include <memory>

#include "pf/base/Background.h"
#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"

namespace pf {

TextureCache* TextureCache::getInstance() {
    static TextureCache* cache = new TextureCache;  // never destroyed: textures outlive statics
    return cache;
}

std::string TextureCache::keyFor(const std::string& key) const {
    // A key already in the cache is used as it is, so a full path from an earlier load needs no
    // file lookup.
    if (key.empty() || textures_.at(key)) return key;
    return FileUtils::getInstance()->fullPathForFilename(key);
}

Texture2D* TextureCache::insertLoaded(const std::string& name, const std::string& fullPath,
                                      const std::vector<std::uint8_t>& data) {
    Texture2D* texture = Texture2D::createWithImageData(fullPath, data, name);
    if (!texture) {
        log("texture: cannot load %s", name.c_str());
        return nullptr;
    }
    textures_.insert(fullPath, texture);
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    const std::string fullPath = keyFor(path);
    if (fullPath.empty()) {
        log("texture: cannot load %s", path.c_str());
        return nullptr;
    }
    if (Texture2D* cached = textures_.at(fullPath)) return cached;
    std::vector<std::uint8_t> data;
    // The result is not tested here: insertLoaded rejects and logs data without a usable image
    // header.
    FileUtils::getInstance()->readFile(path, &data);
    return insertLoaded(path, fullPath, data);
}

void TextureCache::addImageAsync(const std::string& path, AsyncCallback callback) {
    struct Load {
        std::string name, fullPath;
        std::vector<std::uint8_t> data;
    };
    auto load = std::make_shared<Load>();
    load->name = path;
    load->fullPath = keyFor(path);
    // The background step does not touch textures_; the name was resolved beforehand, and the map
    // is used again in done.
    auto work = [load] {
        if (!load->fullPath.empty()) FileUtils::getInstance()->readFile(load->name, &load->data);
    };
    auto done = [this, load, callback = std::move(callback)] {
        Texture2D* texture = nullptr;
        if (load->fullPath.empty()) {
            log("texture: cannot load %s", load->name.c_str());
        } else {
            // Another load of the same file may have finished in the meantime, so the map is
            // checked again before inserting.
            texture = textures_.at(load->fullPath);
            if (!texture) texture = insertLoaded(load->name, load->fullPath, load->data);
        }
        if (callback) callback(texture);
    };
    runInBackground(std::move(work), std::move(done));
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    const std::string fullPath = keyFor(key);
    return fullPath.empty() ? nullptr : textures_.at(fullPath);
}

void TextureCache::removeTexture(Texture2D* texture) {
    // The comparison keeps a newer texture stored under the same path from being removed through
    // an old pointer.
    if (texture && textures_.at(texture->getPath()) == texture) textures_.erase(texture->getPath());
}

void TextureCache::removeTextureForKey(const std::string& key) {
    const std::string fullPath = keyFor(key);
    if (!fullPath.empty()) textures_.erase(fullPath);
}

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace pf
