#pragma once
// An image known by its file and size only: nothing is decoded and there are no
// pixels. Created by TextureCache; main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "pf/base/Geometry.h"
#include "pf/base/Ref.h"

namespace pf {

class Texture2D : public Ref {
public:
    // A texture for `path` whose size is read from `data` (a PNG's IHDR or a JPEG's
    // SOFn marker), asked for as `fileName` ("": the path). Null when the data is neither
    // or gives a zero size. Autoreleased.
    static Texture2D* createWithImageData(const std::string& path, const std::vector<std::uint8_t>& data,
                                          const std::string& fileName = "");
    // The image size from a PNG or JPEG header; false for anything else. Any thread.
    static bool readImageSize(const std::vector<std::uint8_t>& data, Size* size);

    // The image size in points (= pixels).
    const Size& getContentSize() const { return size_; }
    int getPixelsWide() const { return static_cast<int>(size_.width); }
    int getPixelsHigh() const { return static_cast<int>(size_.height); }
    // The full path the image was loaded from (the cache key).
    const std::string& getPath() const { return path_; }
    // The name the image was first asked for by, as given to the texture cache.
    const std::string& getFileName() const { return fileName_; }

private:
    Texture2D(std::string path, std::string fileName, const Size& size)
        : path_(std::move(path)), fileName_(std::move(fileName)), size_(size) {}

    std::string path_;
    std::string fileName_;
    Size size_;
};

}  // namespace pf
