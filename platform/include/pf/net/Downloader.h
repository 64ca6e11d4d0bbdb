#pragma once
// Downloads files over HTTP(S) GET on the network thread, with progress, success and
// error reported on the main thread. The body is written to storagePath + ".part" and
// renamed to storagePath only on success; any failure deletes the partial file, so a
// broken transfer never leaves a file under the final name. No cookies are sent.
//
// Timing: under the wall clock at most one progress call per task per step, always a
// final one before success. Under lockstep a progress point is taken every 64 KiB and at
// the end; from the step after the transfer was started on, one point is delivered per
// step in order, and success or error comes in the same step as the last point.
// Destroying the downloader cancels its tasks: no callback runs after that.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace pf::net {

struct DownloadTask {
    std::string requestURL;
    std::string storagePath;
    std::string identifier;
};

class Downloader {
public:
    enum ErrorCode { ERROR_NETWORK = 1, ERROR_HTTP_STATUS = 2, ERROR_FILE = 3 };

    Downloader();
    virtual ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    // Starts a download; the parent directory of storagePath must exist (otherwise the
    // task fails with ERROR_FILE). Main thread.
    std::shared_ptr<const DownloadTask> createDownloadFileTask(const std::string& url,
                                                               const std::string& storagePath,
                                                               const std::string& identifier = "");

    // All run on the main thread. Expected is -1 while the length is unknown.
    std::function<void(const DownloadTask&, std::int64_t bytesReceived, std::int64_t totalReceived,
                       std::int64_t totalExpected)>
        onTaskProgress;
    std::function<void(const DownloadTask&)> onFileTaskSuccess;
    // code: ERROR_NETWORK (internal = curl's code), ERROR_HTTP_STATUS (internal = the status)
    // or ERROR_FILE (internal = errno).
    std::function<void(const DownloadTask&, int code, int internalCode, const std::string& text)> onTaskError;
    // The one HTTP status that counts as success for tasks created from now on; 0 (the
    // default): any 2xx. Another status is ERROR_HTTP_STATUS and replaces no file.
    long requiredStatus = 0;

private:
    // Points at this downloader until it is destroyed; tasks hold weak references to it.
    std::shared_ptr<Downloader*> self_;
};

}  // namespace pf::net
