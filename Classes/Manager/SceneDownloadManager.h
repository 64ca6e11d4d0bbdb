#pragma once
// Downloads and installs slot-machine packages. Each machine other than the packaged one
// lives in the zip archive getDownUrlBase() + "Game<id>/Game<id>.zip", which installs as
// the folder W + "Download/GameRes/Game<id>" (W = the writable path). Packages download
// one at a time from a queue; each finished archive is unpacked on a worker thread
// (ScenePackageUnpacker: names checked first, staged, then moved into place), its
// "version" file written and the archive deleted. The lobby's tiles and the login scene
// learn the outcome from the events NOTIFICATION_SCENE_DOWNLOAD_PROGRESS / _FINISH /
// _ERROR (user data: a std::pair<int, double>* of machine id and percent, valid during
// the dispatch only).
//
// Timing: a download started in step N reports its first progress in step N+1 and one
// progress point per step after that; its success starts the unpack in that step, and
// the outcome (events, callback, next download) arrives in a later step, in this order:
// FINISH or ERROR, the next queued download starts, the default machine's callback.
// Main thread only; the worker touches only files.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Model/SceneInfo.h"
#include "pf/net/Downloader.h"

namespace pf {
class Node;
}  // namespace pf

class SceneDownloadManager {
public:
    // The percent at which the "ZIP_UNCROS" notice opens (not for the default machine).
    static constexpr double kUnpackNoticePercent = 90.0;

    // The process-wide manager, created on the first call, destroyed at process exit.
    static SceneDownloadManager* getInstance();

    // An idle manager with its own downloader; the game uses getInstance(). Destroying it
    // cancels its download (no callback or event afterwards) and closes its notice; an
    // unpack already running finishes its files and reports nothing.
    SceneDownloadManager();
    ~SceneDownloadManager();
    SceneDownloadManager(const SceneDownloadManager&) = delete;
    SceneDownloadManager& operator=(const SceneDownloadManager&) = delete;

    // Queues info's machine (its package version goes into the installed "version" file);
    // starts it now when nothing else is queued. An id already queued or running is not
    // queued again (logged).
    void downloadScene(SceneInfo& info);
    // True while the id's download or unpack runs (a queued id that waits reads false).
    bool isSceneDownloading(int id) const;
    // The id's last progress percent, 0 to 100; 0 when it is not running.
    double getSceneDownloadingProgress(int id) const;
    // Makes sure the default machine (User::getDefuleSceneID) is present: stores
    // `callback` (replacing an earlier one); when the machine is present calls it with
    // true now, otherwise queues the machine like downloadScene (its version is taken from
    // User::getSceneInfoBySceneID when the unpack finishes) and calls it with the outcome when that package
    // finishes or fails. The callback is forgotten once it has been called.
    void downloadDefuleSence(std::function<void(bool)> callback);
    // Copies the ".mp3" files of machine `id` from the attached resource packs
    // ("GameRes/Game<id>/...") to W + "Download/" + their name, creating folders. Names
    // that would leave that folder are refused (logged). Now, on the main thread.
    void saveMp3Files(int id);
    // Writes the "version" file of every machine whose unpack finished before its package
    // version was known (the default machine installed before the login reply); the
    // login calls it once the player model holds the machine list.
    void writeMissingVersions();

    // The installed-package test shared with the lobby's tiles: machine -1 always; else
    // its folder exists and no unpack of it was interrupted (no "Game<id>.unpacking").
    static bool isScenePresent(int id);
    // W + "Download/GameRes/": the folder holding the archives and the machine folders.
    static std::string packageDirectory();

private:
    struct Queued {
        int id = 0;
        std::string version;
        friend int idOf(const Queued& queued) { return queued.id; }
    };

    void enqueue(int id, std::string version);
    void createDownloadTask();
    void onTaskProgress(const pf::net::DownloadTask& task, std::int64_t bytesReceived,
                        std::int64_t totalBytesReceived, std::int64_t totalBytesExpected);
    void onFileTaskSuccess(const pf::net::DownloadTask& task);
    void onTaskError(const pf::net::DownloadTask& task, int errorCode, int errorCodeInternal,
                     const std::string& errorStr);
    // Delivers the unpack's outcome (main thread).
    void onUnpacked(int id, bool ok);
    // Posts FINISH or ERROR, drops the id, starts the next download, then answers the
    // default machine's callback.
    void finishTask(int id, bool ok);
    void removeTask(int id);
    void showUnpackingNotice();
    void closeUnpackingNotice();
    void dropProgress(int id);
    // The package version of machine `id`, looked up when its unpack finishes: the one
    // given to downloadScene, else User::getSceneInfoBySceneID's (the login reply may
    // arrive while the default machine downloads).
    std::string versionOf(int id) const;
    // Writes versionOf(id) into the installed folder's "version" file; an unknown version
    // is logged and the id kept for writeMissingVersions.
    void writeVersion(int id);

    std::function<void(bool)> callback_;
    pf::net::Downloader downloader_;
    std::vector<std::pair<int, float>> progress_;
    pf::Node* unpackingDialog_ = nullptr;                         // retained while set
    std::vector<Queued> queue_;                                   // front = the running package
    std::vector<int> unversioned_;                                // installed, version unknown
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // watched by unpack results
};
