#pragma once
// The process's texture cache, keyed by full path (FileUtils resolution, packs
// included). The cache retains what it holds. Main thread only, except that loads
// started by addImageAsync read and parse on the background pool.

#include <functional>
#include <string>

#include "pf/base/Ref.h"
#include "pf/graphics/Texture2D.h"

namespace pf {

class TextureCache {
public:
    using AsyncCallback = std::function<void(Texture2D*)>;

    // The single cache; created on first use and never destroyed.
    static TextureCache* getInstance();

    // Resolves `path`, loads it now (or returns the cached texture). A name that does
    // not resolve, or a file that is not a PNG or JPEG, logs "texture: cannot load %s"
    // (the name as given) and returns null.
    Texture2D* addImage(const std::string& path);
    // Loads on the background pool and calls `callback` on the main thread, in phase 2:
    // in completion order under the wall clock, in request order in the next step under
    // lockstep. A failure logs as addImage does and calls back with nullptr. An image
    // that is cached already is still delivered that way. The texture is in the cache
    // when the callback runs; `callback` may be empty.
    void addImageAsync(const std::string& path, AsyncCallback callback);

    // The texture under `key` (a full path, or a name that resolves to one), or null.
    Texture2D* getTextureForKey(const std::string& key) const;
    // Drops the cache's reference; sprites that retain the texture keep it alive.
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // Number of cached textures.
    std::size_t getTextureCount() const { return textures_.size(); }

private:
    TextureCache() = default;
    // The cache key for `key`: itself when cached, else its resolution ("" if none).
    std::string keyFor(const std::string& key) const;
    // Creates and caches a texture from read bytes; null (logged as `name`) when unreadable.
    Texture2D* insertLoaded(const std::string& name, const std::string& fullPath,
                            const std::vector<std::uint8_t>& data);

    RefMap<std::string, Texture2D> textures_;
};

}  // namespace pf
