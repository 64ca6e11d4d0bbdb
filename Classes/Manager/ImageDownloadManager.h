#pragma once
// The process-wide cache of remote pictures (player and friend pictures). Each picture is
// one file "<writable path>Download/ImageCache/<key><ext>", downloaded once and never
// expired; later requests are answered from the file without network access.
//
// Every answer is the custom event NOTIFICATION_WEBIMAGEVIEW_PREFIX + the URL as
// requested, whose user data is a const std::string* to the local path (empty on
// failure), so any number of views waiting for one URL are served by one report:
// - cached file: posted from the next step's run-on-main phase, never inside the request;
// - download: posted in the step that delivers the downloader's success or error.
// A request for a URL whose download is still running starts no second transfer; the
// running one's report serves it. Downloads go to "<path>.part" and are renamed only on
// success, so a failed transfer never becomes a cached picture.
//
// Main thread only (the transfers themselves run on the downloader's thread).

#include <cstdint>
#include <set>
#include <string>

#include "pf/net/Downloader.h"

class ImageDownloadManager : public pf::net::Downloader {
public:
    // Longest key used as the file name as it is.
    static constexpr std::size_t kMaxPlainKeyLength = 100;

    // The one instance, a function-local static created on the first call and kept until
    // the process ends. The caller does not own it.
    static ImageDownloadManager* getInstance();

    // Reports the picture at `url` under the cache name `key` (see the top of this
    // header): from the cache file when it exists, otherwise by downloading it there
    // (creating the cache directory when missing).
    void downloadImage(const std::string& url, std::string key);

    // The downloader's callbacks, run on the main thread. Success posts the task's
    // local path; an error logs "error = %s,path = %s" and posts the empty string;
    // progress is ignored.
    void onFileTaskSuccess(const pf::net::DownloadTask& task);
    void onTaskError(const pf::net::DownloadTask& task, int code, int internalCode, const std::string& text);
    void onTaskProgress(const pf::net::DownloadTask& task, std::int64_t received, std::int64_t totalReceived,
                        std::int64_t totalExpected);

    // The event every report for `url` is posted under.
    static std::string eventNameForUrl(const std::string& url);
    // "<writable path>Download/ImageCache/"; ends in "/".
    static std::string cacheDirectory();
    // The cache file of (url, key): cacheDirectory() + cacheFileKey(key) + ".jpg" when
    // the URL contains ".jpg" anywhere, else ".png".
    static std::string cachePathFor(const std::string& url, const std::string& key);
    // `key` itself when it has 1 to kMaxPlainKeyLength characters from [A-Za-z0-9._-]
    // and does not start with "."; otherwise hashKey(key), so no key can name a file
    // outside the cache directory.
    static std::string cacheFileKey(const std::string& key);
    // The 64-bit FNV-1a hash of `key` as 16 lower-case hexadecimal digits.
    static std::string hashKey(const std::string& key);

    // Whether a download for `url` is running (started and not yet reported).
    bool isDownloading(const std::string& url) const { return running_.count(url) > 0; }

private:
    ImageDownloadManager();

    // Posts the report for `url` with `path` (empty: failed), now.
    static void postResult(const std::string& url, const std::string& path);

    std::set<std::string> running_;  // URLs with a transfer in flight
};
