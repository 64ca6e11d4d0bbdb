#pragma once
// Preloads every image and sound of a resource directory before a screen needs them,
// reports progress to a loading bar, and later releases the images under the group tag
// they were loaded with. Images are requested all at once from the texture cache's
// asynchronous loader; each arriving texture (or failure) advances the progress, and the
// last one reports exactly 1.0. Main thread only: completions also arrive on it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TextureManager {
public:
    using ProgressCallback = std::function<void(float)>;

    // A progress callback that runs `owner->*onFull()` when the load reports 1.0 and
    // `alive` (the owner's own token) still lives; other values are ignored. The owner
    // detaches it on destruction with clearProgressCallbackOf<FullProgress<Owner>>(this).
    template <class Owner>
    struct FullProgress {
        Owner* owner;
        std::weak_ptr<char> alive;
        void (Owner::*onFull)();
        void operator()(float fraction) const {
            if (!alive.expired() && fraction == 1.0f) (owner->*onFull)();
        }
    };

    // One image of a load.
    struct CacheFile {
        int kind = 2;           // 1: image with a same-named sprite-sheet list; 2: image alone
        std::string name;       // kind 1: the list's path; kind 2: the image's path
        std::string image;      // kind 1: the image's path; kind 2: empty
        std::string cacheFrom;  // the group tag given to the load
        // The image's path whatever the kind.
        const std::string& imagePath() const { return kind == 1 ? image : name; }
    };

    // The process-wide manager (function-local static, destroyed at exit).
    static TextureManager* getInstance();

    // Lists `directory` (the package listing for paths containing "res/" or
    // "GameRes/Game-1/", otherwise the file system), preloads its ".mp3" files at once and
    // queues its ".png" images under `cacheFrom`. `progress` replaces any earlier callback
    // and receives done ÷ queued after every image that arrives or fails (a failure is
    // logged and counted), so the last value is exactly 1.0; it receives 1.0 before this
    // call returns when nothing is queued. Called while a load runs, only images not yet
    // queued are added (each is requested and counted once).
    void loadAllFileInDirectory(const std::string& directory, ProgressCallback progress,
                                const std::string& cacheFrom);
    // Removes, at once, the sprite frames and textures of every image loaded under `tag`
    // and forgets those entries; other tags stay. Sounds preloaded by a load stay loaded.
    void releaseMemoryByCacheFrom(const std::string& tag);
    // The progress callback of the current (or last) load; empty after clearProgressCallback.
    const ProgressCallback& getProgressCallback() const { return progress_; }
    // Drops the progress callback now: later arrivals of the load report to nobody (a screen
    // that goes away detaches its callback this way).
    void clearProgressCallback() { progress_ = nullptr; }
    // clearProgressCallback when the callback is a `Callback` whose `owner` is `owner`: how a
    // screen going away detaches its own callback and leaves any other one in place.
    template <class Callback>
    void clearProgressCallbackOf(const void* owner) {
        const auto* callback = progress_.target<Callback>();
        if (callback && callback->owner == owner) clearProgressCallback();
    }
    // Whether the search paths (resource packs included) resolve `name` to a file on disk.
    bool isFileInDisk(const char* name) const;
    // Forgets the load in progress, its callback and every loaded image, releasing nothing
    // (tests; images of a forgotten load that still arrive are logged and dropped).
    void resetForTests() { *this = TextureManager(); }

    // Observable state: the load in progress, its arrived images, and every loaded image.
    const std::vector<CacheFile>& getQueue() const { return queue_; }
    const std::vector<CacheFile>& getDone() const { return done_; }
    const std::vector<CacheFile>& getCached() const { return cached_; }

private:
    TextureManager() = default;

    // Every file of `directory` (ending in "/"), depth first.
    static std::vector<std::string> listFiles(const std::string& directory);
    static void walkDirectory(const std::string& directory, std::vector<std::string>* out);
    // Preloads or queues one listed file by its extension.
    void addListedFile(const std::string& path, const std::string& cacheFrom);
    void queueImage(const std::string& image, const std::string& cacheFrom);
    bool isQueued(const CacheFile& file) const;
    // Requests the images queued from index `first` on.
    void requestFrom(std::size_t first);
    // One texture arrived (null: it failed to load).
    void imageLoaded(const CacheFile& file, bool loaded);

    std::vector<CacheFile> queue_;
    std::vector<CacheFile> done_;
    std::vector<CacheFile> cached_;
    ProgressCallback progress_;
};
