#pragma once
// Unpacks a downloaded machine package (a zip archive whose entries all lie under
// "Game<id>/") into its folder "Game<id>" beside the archive. Safe on any thread: it
// touches only files and the log, no game state.
//
// Order of work, so that a package is either refused untouched or installed whole:
// 1. Every entry name is checked before anything is written (isSafeEntryName); one bad
//    name refuses the whole package and nothing is written.
// 2. The marker file "Game<id>.unpacking" is written beside the folder; while it exists
//    the machine does not count as present (isScenePresent).
// 3. The entries are unpacked into the staging folder "Game<id>.tmp/" beside the folder.
// 4. The staged "Game<id>" becomes the folder: renamed into place when there is none yet,
//    otherwise its files replace those of the installed folder (files only the old
//    install has stay).
// 5. The staging folder and the marker are removed.
// A failure before step 4 leaves an installed folder as it was and removes the marker and
// the staging folder; a failure in step 4 keeps the marker, so the half-replaced folder
// never counts as present.

#include <string>

class ScenePackageUnpacker {
public:
    // Bytes read from the archive and written to disk per call.
    static constexpr std::size_t kCopyBufferSize = 1024 * 1024;
    // The longest entry name accepted, in bytes (the name buffer of the archive reader).
    static constexpr std::size_t kMaxNameLength = 511;

    // The folder name of machine `sceneId`: "Game<id>".
    static std::string folderName(int sceneId);
    // The marker beside the folder in `dir`: dir + "Game<id>.unpacking".
    static std::string markerPath(const std::string& dir, int sceneId);
    // True when `name` may be written below `requiredPrefix` (which ends in "/"): it is
    // not empty, begins with requiredPrefix, has no "\", no control byte (below 0x20 or
    // 0x7f), no ".." segment, no drive prefix and is not absolute.
    static bool isSafeEntryName(const std::string& name, const std::string& requiredPrefix);
    // True for machine -1 (the packaged one); otherwise when dir + "Game<id>" is a folder
    // and its marker does not exist.
    static bool isScenePresent(const std::string& dir, int sceneId);

    // Unpacks dir + zipName as machine `sceneId` into dir + "Game<id>" (steps above);
    // `dir` ends in "/". Every failure logs its reason; true when the folder is complete.
    // Blocking: the game calls it from a worker thread.
    static bool unpack(const std::string& dir, const std::string& zipName, int sceneId);
};
