/*
 * Streams a URL into "<storagePath>.part" and renames it once everything has succeeded.
 * createDownloadFileTask opens the file and starts the transfer; writeBody and readHeader run on
 * the network thread, finishFile settles the outcome there, and reports are then handed to the
 * main thread. In lockstep mode progress points are recorded and replayed after the transfer;
 * otherwise the newest progress is queued while data arrives. Transfers reach their Downloader
 * only through a weak pointer, so reports are dropped once it is destroyed.
 */
#include "pf/net/Downloader.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "net/CurlWorker.h"
#include "pf/base/Background.h"
#include "pf/base/Clock.h"
#include "pf/base/Config.h"
#include "pf/base/Trace.h"
#include "pf/scene/Director.h"

namespace pf::net {
namespace {

constexpr std::int64_t kProgressStep = 64 * 1024;

struct ProgressPoint {
    std::int64_t bytes = 0;  // received since the previous point
    std::int64_t total = 0;  // received so far
    std::int64_t expected = -1;
};

struct Outcome {
    bool ok = false;
    int code = 0;
    int internal = 0;
    std::string text;
};

// One running download. Owned by the network thread until the transfer ends, then by
// the closures that deliver it on the main thread.
struct FileTransfer {
    std::shared_ptr<const DownloadTask> task;
    // Refers to the Downloader's self_ cell, so it does not keep the Downloader alive.
    std::weak_ptr<Downloader*> owner;
    AsyncResults::Ticket ticket = 0;
    bool lockstep = false;
    long requiredStatus = 0;  // 0: any 2xx
    FILE* file = nullptr;
    int fileErrno = 0;
    std::int64_t total = 0;
    std::int64_t expected = -1;
    // The value of total at the previous point; the difference between the two is the next point's
    // byte count.
    std::int64_t lastPointTotal = 0;
    std::vector<ProgressPoint> points;  // lockstep: every 64 KiB and the end
    std::mutex progressMutex;           // wall clock: the newest progress and whether it is queued
    ProgressPoint newest;
    bool progressQueued = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

// Gives null once the Downloader is destroyed. The lock holds only the cell and not the
// Downloader, so the result must be used at once, on the thread that destroys Downloaders.
Downloader* ownerOf(const FileTransfer& t) {
    auto owner = t.owner.lock();
    return owner ? *owner : nullptr;
}

void reportProgress(const FileTransfer& t, const ProgressPoint& p) {
    Downloader* d = ownerOf(t);
    if (d && d->onTaskProgress) d->onTaskProgress(*t.task, p.bytes, p.total, p.expected);
}

// The trace entry is written even when no callback is set, but not when the owner is gone.
void reportOutcome(const FileTransfer& t, const Outcome& o) {
    Downloader* d = ownerOf(t);
    if (!d) return;
    Trace::download(t.task->requestURL, o.ok);
    if (o.ok) {
        if (d->onFileTaskSuccess) d->onFileTaskSuccess(*t.task);
    } else if (d->onTaskError) {
        d->onTaskError(*t.task, o.code, o.internal, o.text);
    }
}

// Moves lastPointTotal up to total, so a second call with no data in between gives a point of 0
// bytes.
ProgressPoint pointAt(FileTransfer& t) {
    ProgressPoint p{t.total - t.lastPointTotal, t.total, t.expected};
    t.lastPointTotal = t.total;
    return p;
}

// Wall clock: keeps at most one progress delivery queued per task.
void queueWallProgress(const std::shared_ptr<FileTransfer>& t) {
    std::lock_guard<std::mutex> lock(t->progressMutex);
    t->newest = pointAt(*t);
    // The delivery already queued reads newest when it runs, so it will pick up this value and no
    // second one is needed.
    if (t->progressQueued) return;
    t->progressQueued = true;
    Director::getInstance()->performOnMainThread([t] {
        ProgressPoint p;
        {
            std::lock_guard<std::mutex> lock(t->progressMutex);
            p = t->newest;
            // Cleared under the same lock as the copy: data arriving after this queues a new
            // delivery instead of going unreported.
            t->progressQueued = false;
        }
        reportProgress(*t, p);
    });
}

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* holder = static_cast<std::shared_ptr<FileTransfer>*>(user);
    FileTransfer& t = **holder;
    const size_t n = size * count;
    if (std::fwrite(data, 1, n, t.file) != n) {
        // finishFile looks at fileErrno before curl's result, so a failed write is reported as a
        // file error and not as the network error curl makes of the abort. EIO keeps the field
        // non-zero when errno was not set.
        t.fileErrno = errno ? errno : EIO;
        return 0;  // aborts the transfer
    }
    t.total += static_cast<std::int64_t>(n);
    if (t.lockstep) {
        // Points fall on fixed multiples of the step, however the data was split into calls. With
        // 150000 bytes received they are at 65536 and 131072, and the remaining 18928 wait for
        // more data or the end.
        while (t.total - t.lastPointTotal >= kProgressStep) {
            ProgressPoint p{kProgressStep, t.lastPointTotal + kProgressStep, t.expected};
            t.lastPointTotal += kProgressStep;
            t.points.push_back(p);
        }
    } else {
        queueWallProgress(*holder);
    }
    return n;
}

size_t readHeader(char* data, size_t size, size_t count, void* user) {
    auto* holder = static_cast<std::shared_ptr<FileTransfer>*>(user);
    static constexpr const char* kLength = "content-length:";
    std::string line(data, size * count);
    // Header names are case-insensitive, so the whole line is lowered before the prefixes are
    // compared.
    for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // One transfer can carry several header blocks, for example a 100 Continue before the real
    // response; a length from an earlier block must not stick.
    if (line.rfind("http/", 0) == 0) (*holder)->expected = -1;  // a new response starts
    if (line.rfind(kLength, 0) == 0) (*holder)->expected = std::atoll(line.c_str() + std::strlen(kLength));
    return size * count;
}

// Runs once per transfer, on the network thread. The checks go from the file to curl to the HTTP
// status, and the rename comes last, so a failed download leaves whatever was at storagePath
// untouched.
Outcome finishFile(FileTransfer& t, CURL* easy, CURLcode result) {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    const std::string part = t.task->storagePath + ".part";
    // Closing flushes buffered data, so a full disk may show up only here; a failed close
    // therefore counts as a file error.
    const bool closed = std::fclose(t.file) == 0;
    t.file = nullptr;
    Outcome o;
    if (t.fileErrno || !closed) {
        o = {false, Downloader::ERROR_FILE, t.fileErrno ? t.fileErrno : errno,
             std::strerror(t.fileErrno ? t.fileErrno : errno)};
    } else if (result != CURLE_OK) {
        o = {false, Downloader::ERROR_NETWORK, static_cast<int>(result),
             t.errorText[0] ? t.errorText : curl_easy_strerror(result)};
    } else if (t.requiredStatus ? status != t.requiredStatus : status < 200 || status > 299) {
        o = {false, Downloader::ERROR_HTTP_STATUS, static_cast<int>(status),
             "HTTP status " + std::to_string(status)};
    } else if (std::rename(part.c_str(), t.task->storagePath.c_str()) != 0) {
        o = {false, Downloader::ERROR_FILE, errno, std::strerror(errno)};
    } else {
        o.ok = true;
    }
    if (!o.ok) std::remove(part.c_str());
    return o;
}

// Lockstep: delivers the remaining points one per step, the outcome with the last one.
void deliverPoints(std::shared_ptr<FileTransfer> t, std::size_t index, Outcome outcome) {
    // Ends the chain early when the Downloader was destroyed between two points.
    if (!ownerOf(*t)) return;
    if (index < t->points.size()) reportProgress(*t, t->points[index]);
    // True at once when there are no points, as for a transfer that failed early, so the outcome
    // is still reported exactly once.
    if (index + 1 >= t->points.size()) {
        reportOutcome(*t, outcome);
        return;
    }
    Director::getInstance()->performOnMainThread(
        [t, index, outcome] { deliverPoints(t, index + 1, outcome); });
}

}  // namespace

Downloader::Downloader() : self_(std::make_shared<Downloader*>(this)) {}

// Running transfers are not cancelled: they still finish their file, but ownerOf now gives null
// and nothing is reported.
Downloader::~Downloader() { *self_ = nullptr; }

std::shared_ptr<const DownloadTask> Downloader::createDownloadFileTask(const std::string& url,
                                                                       const std::string& storagePath,
                                                                       const std::string& identifier) {
    auto task = std::make_shared<const DownloadTask>(DownloadTask{url, storagePath, identifier});
    auto t = std::make_shared<FileTransfer>();
    t->task = task;
    t->owner = self_;
    // Fixed when the task is created, so a transfer never mixes recorded and queued progress.
    t->lockstep = Clock::isVirtual() && config().lockstep;
    t->requiredStatus = requiredStatus;
    // Both the failed open and the end of the transfer complete this ticket, so each ticket begun
    // here is completed once.
    t->ticket = AsyncResults::begin();

    t->file = std::fopen((storagePath + ".part").c_str(), "wb");
    if (!t->file) {
        const Outcome o{false, ERROR_FILE, errno, std::strerror(errno)};
        // The failure goes through the ticket like any other outcome, so onTaskError is not called
        // directly from this function.
        AsyncResults::complete(t->ticket, [t, o] { reportOutcome(*t, o); });
        return task;
    }
    CURL* easy = curl_easy_init();
    CurlWorker::applyCommonOptions(easy);
    // curl's callbacks take a plain pointer, so a shared_ptr on the heap keeps the transfer alive
    // until the completion closure deletes it.
    auto* holder = new std::shared_ptr<FileTransfer>(t);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, holder);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, readHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, holder);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
    CurlWorker::instance().start(easy, [holder](CURL* handle, CURLcode result) {
        std::shared_ptr<FileTransfer> t = *holder;
        delete holder;
        const Outcome outcome = finishFile(*t, handle, result);
        if (!t->lockstep) {
            ProgressPoint last;
            {
                std::lock_guard<std::mutex> lock(t->progressMutex);
                // Each write has already moved lastPointTotal up to total, so this last report
                // carries the full total and 0 new bytes.
                last = {t->total - t->lastPointTotal, t->total, t->expected};
            }
            AsyncResults::complete(t->ticket, [t, last, outcome] {
                if (outcome.ok) reportProgress(*t, last);
                reportOutcome(*t, outcome);
            });
            return;
        }
        // Adds the tail after the last full step: 18928 bytes for a 150000-byte file. An empty
        // file gets one point of 0 bytes, and a file of exactly 131072 bytes needs no extra point.
        if (outcome.ok && (t->points.empty() || t->lastPointTotal < t->total))
            t->points.push_back(pointAt(*t));
        AsyncResults::complete(t->ticket, [t, outcome] { deliverPoints(t, 0, outcome); });
    });
    return task;
}

}  // namespace pf::net
