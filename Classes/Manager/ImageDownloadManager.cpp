/*
 * Answers picture requests from a cache folder and downloads what is not there yet. A request ends
 * in one of three ways: it joins a running transfer, is answered from the file, or starts a
 * transfer; postResult then delivers the answer under an event name made from the URL. The set of
 * running URLs is the only state, filled when a transfer starts and emptied when its success or
 * error arrives.
 */
#include "Manager/ImageDownloadManager.h"

#include <cstdio>

#include "Utils/Notifications.h"
#include "pf/base/Log.h"
#include "pf/event/EventDispatcher.h"
#include "pf/files/FileUtils.h"
#include "pf/scene/Director.h"

namespace {

constexpr const char* kCacheSubdirectory = "Download/ImageCache/";

bool isPlainKeyCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

bool isPlainKey(const std::string& key) {
    // The empty test comes first, so key[0] is read from a non-empty key. "1024_7" passes, while
    // "../x" fails on its leading dot and "a/b" on the slash.
    if (key.empty() || key.size() > ImageDownloadManager::kMaxPlainKeyLength || key[0] == '.') return false;
    for (char c : key)
        if (!isPlainKeyCharacter(c)) return false;
    return true;
}

}  // namespace

ImageDownloadManager* ImageDownloadManager::getInstance() {
    static ImageDownloadManager instance;
    return &instance;
}

ImageDownloadManager::ImageDownloadManager() {
    // The Downloader:: prefix is needed because this class has methods with the same names.
    // Capturing `this` is fine as the single instance lasts until the process ends.
    Downloader::onFileTaskSuccess = [this](const pf::net::DownloadTask& task) { onFileTaskSuccess(task); };
    Downloader::onTaskError = [this](const pf::net::DownloadTask& task, int code, int internalCode,
                                     const std::string& text) {
        onTaskError(task, code, internalCode, text);
    };
    Downloader::onTaskProgress = [this](const pf::net::DownloadTask& task, std::int64_t received,
                                        std::int64_t totalReceived, std::int64_t totalExpected) {
        onTaskProgress(task, received, totalReceived, totalExpected);
    };
}

void ImageDownloadManager::downloadImage(const std::string& url, std::string key) {
    // The running transfer's report serves this request too (its file may already be
    // in place before that report is delivered).
    if (isDownloading(url)) return;
    const std::string path = cachePathFor(url, key);
    auto* files = pf::FileUtils::getInstance();
    if (files->isFileExist(path)) {
        // Through the main-thread queue, so the caller's listener is in place first.
        pf::Director::getInstance()->performOnMainThread([url, path] { postResult(url, path); });
        return;
    }
    if (!files->isDirectoryExist(cacheDirectory())) files->createDirectory(cacheDirectory());
    // Recorded before the task is created, so a second request for this URL finds it. The path is
    // passed below as storage path and as identifier; onFileTaskSuccess posts the identifier.
    running_.insert(url);
    createDownloadFileTask(url, path, path);
}

void ImageDownloadManager::onFileTaskSuccess(const pf::net::DownloadTask& task) {
    // Removed before the report goes out: a listener that asks for the same URL again is then not
    // turned away by isDownloading.
    running_.erase(task.requestURL);
    postResult(task.requestURL, task.identifier);
}

void ImageDownloadManager::onTaskError(const pf::net::DownloadTask& task, int code, int internalCode,
                                       const std::string& text) {
    (void)code;
    (void)internalCode;
    pf::log("error = %s,path = %s", text.c_str(), task.storagePath.c_str());
    // As on success, the URL is freed first, so a listener may retry from inside the failure
    // report.
    running_.erase(task.requestURL);
    postResult(task.requestURL, "");
}

void ImageDownloadManager::onTaskProgress(const pf::net::DownloadTask& task, std::int64_t received,
                                          std::int64_t totalReceived, std::int64_t totalExpected) {
    (void)task;
    (void)received;
    (void)totalReceived;
    (void)totalExpected;
}

void ImageDownloadManager::postResult(const std::string& url, const std::string& path) {
    // Listeners get the address of this local, so they have to copy the string before they return.
    std::string localPath = path;
    pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventNameForUrl(url), &localPath);
}

std::string ImageDownloadManager::eventNameForUrl(const std::string& url) {
    return NOTIFICATION_WEBIMAGEVIEW_PREFIX + url;
}

std::string ImageDownloadManager::cacheDirectory() {
    return pf::FileUtils::getInstance()->getWritablePath() + kCacheSubdirectory;
}

std::string ImageDownloadManager::cachePathFor(const std::string& url, const std::string& key) {
    // The match is case-sensitive: "a.jpg?s=50" gives ".jpg", while "a.JPG" and "a.jpeg" give
    // ".png".
    const char* extension = url.find(".jpg") != std::string::npos ? ".jpg" : ".png";
    return cacheDirectory() + cacheFileKey(key) + extension;
}

std::string ImageDownloadManager::cacheFileKey(const std::string& key) {
    return isPlainKey(key) ? key : hashKey(key);
}

std::string ImageDownloadManager::hashKey(const std::string& key) {
    std::uint64_t hash = 14695981039346656037ULL;
    // Bytes are taken as unsigned, so those above 127 are not sign-extended, and the product wraps
    // modulo 2^64. An empty key skips the loop and gives "cbf29ce484222325". Changing any step
    // renames the hashed cache files, which would then be downloaded again.
    for (unsigned char c : key) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    // Sixteen digits and the terminator; "%016llx" pads with zeros, so the names have equal
    // length.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}
