#pragma once
// The key-value settings store. Every value is kept as text ("true"/"false",
// decimal, "%.9g", "%.17g" or the string itself) and getters parse that text like
// atoi/atof, so a key written with one type reads as another. The store loads
// lazily from the writable path + "UserDefault.json" on first use; setters change
// memory only and nothing is written until flush(), so unflushed values are lost
// on restart. Safe from any thread (one lock), though the game uses it on the main
// thread.

#include <map>
#include <mutex>
#include <string>

namespace pf {

class UserDefault {
public:
    // The process-wide store; never destroyed.
    static UserDefault* getInstance();

    // Only the text "true" reads as true.
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    // Parsed like atoi (clamped to int): a non-number reads 0.
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    // Store the value's text in memory; flush() persists it.
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    // Forgets the key in memory; flush() persists the removal.
    void deleteValueForKey(const std::string& key);

    // Rewrites the store file atomically with every value in memory; false when the
    // file cannot be written (memory is unchanged either way).
    // Writes only when a value changed since the last successful flush.
    bool flush();

    // Drops the in-memory state so the next access reloads from disk, as after a
    // restart of the process (tests).
    void resetForRestart();

private:
    UserDefault() = default;
    // The value's text when present and loaded; null otherwise. Caller holds mutex_.
    const std::string* find(const std::string& key);
    void set(const std::string& key, std::string text);
    void loadIfNeeded();
    void load(const std::string& path);

    std::mutex mutex_;
    bool loaded_ = false;
    bool dirty_ = false;  // a value changed since the last flush
    std::map<std::string, std::string> values_;
};

}  // namespace pf
