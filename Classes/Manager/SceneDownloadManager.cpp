/*
 * Takes machine packages from a queue through download, unpack and install, one at a time. enqueue
 * starts a task only when the queue was empty; otherwise finishTask starts the next one, so the
 * running package stays at the front until its outcome is posted. queue_ holds waiting and running
 * packages, progress_ just the running one, and the machine id links both to the downloader's task
 * identifier. A finished download reaches finishTask through a background unpack, a failed one
 * directly.
 */
#include "Manager/SceneDownloadManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Manager/ScenePackageUnpacker.h"
#include "Model/User.h"
#include "Net/MessageDialogs.h"
#include "Net/ServerAddress.h"
#include "Utils/Language.h"
#include "Utils/Notifications.h"
#include "Utils/PackFileUtils.h"
#include "pf/base/Background.h"
#include "pf/base/Log.h"
#include "pf/event/EventDispatcher.h"
#include "pf/files/FileUtils.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/scene/Director.h"

namespace {

// Must stand before findId: a std::pair argument brings no lookup into this namespace, whereas
// Queued's friend idOf is found through its type.
int idOf(const std::pair<int, float>& progress) { return progress.first; }

std::string formatPath(const char* fmt, const std::string& text, int id) {
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, fmt, text.c_str(), id);
    return buffer;
}

std::string packageUrl(int id) {
    char path[64];
    // For id 7 this gives "Game7/Game7.zip". Two 32-bit ids of up to 11 characters need 36 bytes
    // with the terminator, so 64 suffice.
    std::snprintf(path, sizeof path, "Game%d/Game%d.zip", id, id);
    return getDownUrlBase() + path;
}

std::string writablePath() { return pf::FileUtils::getInstance()->getWritablePath(); }

std::string archivePath(int id) { return formatPath("%s/Download/GameRes/Game%d.zip", writablePath(), id); }

std::string unpackDirectory() { return writablePath() + "/Download/GameRes/"; }

std::string zipName(int id) { return "Game" + std::to_string(id) + ".zip"; }

int defaultSceneId() { return User::getInstance()->getDefuleSceneID(); }

void post(const char* event, int id, double percent) {
    std::pair<int, double> data(id, percent);
    pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, &data);
}

int taskId(const pf::net::DownloadTask& task) { return std::atoi(task.identifier.c_str()); }

// The first entry of `entries` (progress pairs or queued packages) for machine `id`.
template <class Entries>
auto findId(Entries& entries, int id) {
    return std::find_if(entries.begin(), entries.end(),
                        [id](const auto& entry) { return idOf(entry) == id; });
}

// Creates the folders of `name` below `root` that do not exist yet, from the left.
bool createParents(const std::string& root, const std::string& name) {
    auto* files = pf::FileUtils::getInstance();
    // For "GameRes/Game7/a.mp3" this visits "GameRes" and then "GameRes/Game7"; the part after the
    // last slash is the file itself and is left to the caller.
    for (std::size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
        const std::string folder = root + name.substr(0, slash);
        if (files->isDirectoryExist(folder)) continue;
        pf::log("create directory %s", folder.c_str());
        if (!files->createDirectory(folder)) {
            pf::log("can not create directory %s", folder.c_str());
            return false;
        }
    }
    return true;
}

void saveMp3File(const std::string& root, const std::string& name) {
    auto* files = pf::FileUtils::getInstance();
    const std::string target = root + name;
    if (name.back() == '/') {
        if (!files->createDirectory(target)) pf::log("can not create directory %s", target.c_str());
        return;
    }
    if (!createParents(root, name)) return;
    const std::vector<std::uint8_t> data = files->getDataFromFile(name);
    std::FILE* out = std::fopen(target.c_str(), "wb");
    if (!out) {
        pf::log("can not open destination file %s", target.c_str());
        return;
    }
    // An empty source skips the write, and the file opened above remains with zero length.
    if (!data.empty() && std::fwrite(data.data(), 1, data.size(), out) != data.size())
        pf::log("can not write destination file %s", target.c_str());
    std::fclose(out);
}

}  // namespace

SceneDownloadManager* SceneDownloadManager::getInstance() {
    static SceneDownloadManager instance;
    return &instance;
}

SceneDownloadManager::SceneDownloadManager() {
    // The callbacks hold a raw this. They cannot outlast the manager because downloader_ is its
    // member, and copying is deleted.
    downloader_.onFileTaskSuccess = [this](const pf::net::DownloadTask& task) { onFileTaskSuccess(task); };
    downloader_.onTaskError = [this](const pf::net::DownloadTask& task, int code, int internal,
                                     const std::string& text) { onTaskError(task, code, internal, text); };
    downloader_.onTaskProgress = [this](const pf::net::DownloadTask& task, std::int64_t received,
                                        std::int64_t total, std::int64_t expected) {
        onTaskProgress(task, received, total, expected);
    };
}

// Gives back the notice's retain. alive_ then goes with the members, so a later unpack result
// finds its weak pointer expired and does nothing.
SceneDownloadManager::~SceneDownloadManager() { closeUnpackingNotice(); }

void SceneDownloadManager::downloadScene(SceneInfo& info) { enqueue(info.sceneId, info.sceneVersion); }

bool SceneDownloadManager::isSceneDownloading(int id) const {
    // The entry lasts from createDownloadTask until onUnpacked or onTaskError drops it, which is
    // why unpacking counts too.
    return findId(progress_, id) != progress_.end();
}

double SceneDownloadManager::getSceneDownloadingProgress(int id) const {
    const auto found = findId(progress_, id);
    return found == progress_.end() ? 0.0 : static_cast<double>(found->second);
}

void SceneDownloadManager::downloadDefuleSence(std::function<void(bool)> callback) {
    callback_ = std::move(callback);
    const int id = defaultSceneId();
    if (!isScenePresent(id)) {
        // If the machine is already queued, nothing is added, yet the callback stored above still
        // gets that package's outcome from finishTask.
        enqueue(id, {});
        return;
    }
    if (!callback_) return;
    // Moved out and cleared before the call, so the callback may call downloadDefuleSence again
    // without its new callback being wiped afterwards.
    const std::function<void(bool)> done = std::move(callback_);
    callback_ = nullptr;
    done(true);
}

void SceneDownloadManager::saveMp3Files(int id) {
    auto* packs = dynamic_cast<PackFileUtils*>(pf::FileUtils::getInstance());
    if (!packs) {
        pf::log("saveMp3Files: no resource packs are attached");
        return;
    }
    const std::string prefix = "GameRes/" + ScenePackageUnpacker::folderName(id) + "/";
    std::vector<std::string> names;
    packs->listFilesFromPacks(names, prefix);
    const std::string root = writablePath() + "/Download/";
    for (const std::string& name : names) {
        if (pf::FileUtils::getFileExtension(name) != ".mp3") continue;
        if (!ScenePackageUnpacker::isSafeEntryName(name, prefix)) {
            pf::log("saveMp3Files: refusing pack entry \"%s\"", name.c_str());
            continue;
        }
        saveMp3File(root, name);
    }
}

bool SceneDownloadManager::isScenePresent(int id) {
    return ScenePackageUnpacker::isScenePresent(packageDirectory(), id);
}

std::string SceneDownloadManager::packageDirectory() { return writablePath() + "Download/GameRes/"; }

void SceneDownloadManager::enqueue(int id, std::string version) {
    if (findId(queue_, id) != queue_.end()) {
        pf::log("scene %d is already queued for download", id);
        return;
    }
    queue_.push_back({id, std::move(version)});
    // A size of 1 means nothing was running. With 2 or more, the front package is still busy and
    // its finishTask gets to this one later.
    if (queue_.size() == 1) createDownloadTask();
}

void SceneDownloadManager::createDownloadTask() {
    if (queue_.empty()) return;
    const int id = queue_.front().id;
    // The archive is written into this folder, so it has to exist before the task starts.
    pf::FileUtils::getInstance()->createDirectory(packageDirectory());
    downloader_.createDownloadFileTask(packageUrl(id), archivePath(id), std::to_string(id));
    progress_.emplace_back(id, 0.0f);
}

void SceneDownloadManager::onTaskProgress(const pf::net::DownloadTask& task, std::int64_t bytesReceived,
                                          std::int64_t totalBytesReceived, std::int64_t totalBytesExpected) {
    (void)bytesReceived;
    const int id = taskId(task);
    // An unknown total (0 or less) counts as 0 percent instead of dividing by zero. With 46 of 50
    // bytes the result is 92, enough to open the notice below.
    const double percent = totalBytesExpected > 0 ? static_cast<double>(totalBytesReceived) /
                                                        static_cast<double>(totalBytesExpected) * 100
                                                  : 0.0;
    const auto entry = findId(progress_, id);
    if (entry != progress_.end()) entry->second = static_cast<float>(percent);
    if (percent >= kUnpackNoticePercent && !unpackingDialog_ && id != defaultSceneId()) showUnpackingNotice();
    post(NOTIFICATION_SCENE_DOWNLOAD_PROGRESS, id, percent);
}

void SceneDownloadManager::onFileTaskSuccess(const pf::net::DownloadTask& task) {
    pf::log("download scene %s success", task.identifier.c_str());
    const int id = taskId(task);
    const std::string dir = unpackDirectory();
    const std::string name = zipName(id);
    // The worker writes the result and the main thread reads it afterwards; sharing ownership
    // keeps it alive even if the manager is gone. The worker's lambda captures copies and no this,
    // so it never touches the manager.
    auto ok = std::make_shared<bool>(false);
    std::weak_ptr<bool> alive = alive_;
    pf::runInBackground([dir, name, id, ok] { *ok = ScenePackageUnpacker::unpack(dir, name, id); },
                        [this, alive, id, ok] {
                            if (alive.lock()) onUnpacked(id, *ok);
                        });
}

void SceneDownloadManager::onTaskError(const pf::net::DownloadTask& task, int errorCode,
                                       int errorCodeInternal, const std::string& errorStr) {
    pf::log("download scene %s error,errorCode = %d,errorCodeInternal = %d,errorStr = %s",
            task.identifier.c_str(), errorCode, errorCodeInternal, errorStr.c_str());
    const int id = taskId(task);
    // Dropped before the event, so a listener that asks isSceneDownloading during ERROR gets
    // false.
    dropProgress(id);
    finishTask(id, false);
}

void SceneDownloadManager::onUnpacked(int id, bool ok) {
    dropProgress(id);
    if (ok) {
        pf::FileUtils::getInstance()->removeFile(archivePath(id));
        // Has to run before finishTask, which removes the queue entry that versionOf reads. After
        // a failed unpack neither step runs, so the archive stays.
        writeVersion(id);
    }
    finishTask(id, ok);
}

void SceneDownloadManager::writeMissingVersions() {
    // writeVersion appends ids whose version is still unknown to unversioned_, so the loop runs
    // over a separate list; those ids wait for the next call.
    const std::vector<int> ids = std::move(unversioned_);
    unversioned_.clear();
    for (int id : ids) writeVersion(id);
}

void SceneDownloadManager::writeVersion(int id) {
    const std::string version = versionOf(id);
    const std::string path = packageDirectory() + ScenePackageUnpacker::folderName(id) + "/version";
    if (version.empty()) {
        pf::log("scene %d has no package version yet, %s waits for it", id, path.c_str());
        unversioned_.push_back(id);
        return;
    }
    if (!pf::FileUtils::getInstance()->writeStringToFile(version, path))
        pf::log("can not write %s", path.c_str());
}

void SceneDownloadManager::finishTask(int id, bool ok) {
    // The id is still queued while listeners run. A downloadScene made by one therefore only joins
    // the queue, and createDownloadTask below starts it. Removing the id first would let enqueue
    // start a task and the call below start it a second time.
    post(ok ? NOTIFICATION_SCENE_DOWNLOAD_FINISH : NOTIFICATION_SCENE_DOWNLOAD_ERROR, id, ok ? 100.0 : 0.0);
    removeTask(id);
    createDownloadTask();
    // Another machine's outcome leaves the callback stored until the default machine finishes.
    if (id != defaultSceneId() || !callback_) return;
    const std::function<void(bool)> done = std::move(callback_);
    callback_ = nullptr;
    done(ok);
}

void SceneDownloadManager::removeTask(int id) {
    closeUnpackingNotice();
    const auto found = findId(queue_, id);
    if (found != queue_.end()) queue_.erase(found);
}

void SceneDownloadManager::showUnpackingNotice() {
    pf::Node* dialog = MessageDialogs::get()->openNotice(localised("ZIP_UNCROS"));
    // Without a dialog the pointer stays null, so the next progress report at 90 percent or more
    // tries again.
    if (!dialog) return;
    dialog->retain();
    unpackingDialog_ = dialog;
}

void SceneDownloadManager::closeUnpackingNotice() {
    if (!unpackingDialog_) return;
    pf::Node* dialog = unpackingDialog_;
    // Cleared first, so a nested call returns at once; the release comes last because close still
    // needs the dialog.
    unpackingDialog_ = nullptr;
    MessageDialogs::get()->close(dialog);
    dialog->release();
}

void SceneDownloadManager::dropProgress(int id) {
    const auto found = findId(progress_, id);
    if (found != progress_.end()) progress_.erase(found);
}

std::string SceneDownloadManager::versionOf(int id) const {
    const auto found = findId(queue_, id);
    // The default machine is queued with an empty version and falls through to the player model,
    // as does an id whose queue entry is already gone.
    if (found != queue_.end() && !found->version.empty()) return found->version;
    return User::getInstance()->getSceneInfoBySceneID(id).sceneVersion;
}
