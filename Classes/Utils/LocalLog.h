#pragma once
// A small log of the developer's own: formatted lines with a local time stamp to the
// engine log, and a text file "log.txt" directly under the writable path. Messages are
// formatted into kMessageBytes and cut there, never overflowing. Nothing in the game
// writes to it yet. Main thread.

#include <cstddef>
#include <string>

class LocalLog {
public:
    // Room for one formatted message, its terminating NUL included.
    static constexpr std::size_t kMessageBytes = 16384;

    // Logs the message followed by "   ---" and the time stamp (timeStamp()).
    static void logWithTime(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Logs "LocalLog:" followed by the message.
    static void loglocal(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Appends the time stamp, a line break, `text` and two line breaks to the log file;
    // nothing (logged) when the file cannot be opened.
    static void saveFile(const std::string& text);
    // Logs "read content %s" with the log file's first line (at most 49 characters, its
    // line break dropped); nothing (logged) when the file cannot be opened.
    static void readFile();
    // The writable path followed by "log.txt".
    static std::string getFilePath();
    // "%d年%d月%d日  %d点%d分%d秒%f毫秒--------------------------" of the local year, month
    // (1 to 12), day, hour, minute, second and the milliseconds within the second, now.
    static std::string timeStamp();
};
