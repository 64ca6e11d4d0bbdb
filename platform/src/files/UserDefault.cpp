/*
 * Keeps user settings as a map from key to text, stored as one JSON object in the writable
 * directory. The file is read on first use, setters change only memory, and nothing reaches the
 * disk until flush. Typed getters and setters convert to and from text around a shared lookup and
 * a shared store step. One mutex guards the map and its loaded and dirty flags.
 */
#include "pf/files/UserDefault.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "pf/base/JsonParse.h"
#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"

namespace pf {
namespace {

constexpr const char* kStoreFile = "UserDefault.json";

std::string storePath() { return FileUtils::getInstance()->getWritablePath() + kStoreFile; }

std::string format(const char* fmt, double value) {
    char text[64];
    std::snprintf(text, sizeof text, fmt, value);
    return text;
}

// Why the text is not a JSON object of strings, or "" when it is one.
std::string parseStore(const std::string& text, std::map<std::string, std::string>* out) {
    rapidjson::Document doc;
    const rapidjson::ParseResult parsed = parseJson(&doc, text);
    if (!parsed) return rapidjson::GetParseError_En(parsed.Code());
    if (!doc.IsObject()) return "not an object";
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
        // A single non-text value rejects the whole store, because every setter writes text.
        if (!it->value.IsString())
            return std::string("value of \"") + it->name.GetString() + "\" is not text";
        (*out)[it->name.GetString()] = std::string(it->value.GetString(), it->value.GetStringLength());
    }
    return "";
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault* instance = new UserDefault;  // never destroyed
    return instance;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string* text = find(key);
    // The default applies only to a missing key; stored text other than "true", such as "1", reads
    // as false.
    return text ? *text == "true" : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string* text = find(key);
    if (!text) return defaultValue;
    // Text that does not start with a number gives 0, not the default. Values beyond int are
    // clamped, so "3000000000" returns INT_MAX.
    const long long value = std::strtoll(text->c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string* text = find(key);
    return text ? std::strtof(text->c_str(), nullptr) : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string* text = find(key);
    return text ? std::strtod(text->c_str(), nullptr) : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string* text = find(key);
    return text ? *text : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, value ? "true" : "false"); }

void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, std::to_string(value)); }

// Nine significant digits are enough to restore any finite float exactly: 0.1f is stored as
// "0.100000001" and reads back as the same float.
void UserDefault::setFloatForKey(const std::string& key, float value) { set(key, format("%.9g", value)); }

// A double needs seventeen significant digits for the same round trip.
void UserDefault::setDoubleForKey(const std::string& key, double value) { set(key, format("%.17g", value)); }

void UserDefault::setStringForKey(const std::string& key, const std::string& value) { set(key, value); }

void UserDefault::deleteValueForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    loadIfNeeded();
    // Removing an absent key changes nothing, so it does not cause a write.
    if (values_.erase(key) > 0) dirty_ = true;
}

bool UserDefault::flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    loadIfNeeded();
    if (!dirty_) return true;  // the file already holds every value
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, text] : values_) {
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    }
    writer.EndObject();
    const std::string path = storePath();
    if (FileUtils::getInstance()->writeStringToFile(std::string(buffer.GetString(), buffer.GetSize()),
                                                    path)) {
        // Cleared only after a successful write, so a failed flush can be tried again later.
        dirty_ = false;
        return true;
    }
    log("UserDefault: cannot write %s", path.c_str());
    return false;
}

// Drops changes that were not flushed; the next access reads the file again.
void UserDefault::resetForRestart() {
    std::lock_guard<std::mutex> lock(mutex_);
    values_.clear();
    loaded_ = false;
    dirty_ = false;
}

// The caller must hold mutex_, which is not recursive, so this must not lock it. The pointer
// refers into the map, so getters convert or copy the text before releasing the lock.
const std::string* UserDefault::find(const std::string& key) {
    loadIfNeeded();
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void UserDefault::set(const std::string& key, std::string text) {
    std::lock_guard<std::mutex> lock(mutex_);
    loadIfNeeded();
    const auto it = values_.find(key);
    // Storing the same text again leaves the store clean, which spares the next flush a rewrite.
    if (it != values_.end() && it->second == text) return;
    values_[key] = std::move(text);
    dirty_ = true;
}

void UserDefault::loadIfNeeded() {
    if (loaded_) return;
    // Set before loading, so a missing or corrupt file is not tried again on every access.
    loaded_ = true;
    load(storePath());
}

void UserDefault::load(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    std::vector<std::uint8_t> data;
    if (!files->readFile(path, &data)) return;  // no store yet
    // Parsed into a separate map, because a store rejected halfway has already yielded some
    // entries that must not reach values_.
    std::map<std::string, std::string> parsed;
    const std::string problem = parseStore(std::string(data.begin(), data.end()), &parsed);
    if (problem.empty()) {
        values_ = std::move(parsed);
        return;
    }
    const std::string kept = path + ".corrupt";
    log("UserDefault: %s is corrupt (%s); kept as %s, starting empty", path.c_str(), problem.c_str(),
        kept.c_str());
    // Moving the bad file aside keeps the next flush from overwriting it.
    if (!files->renameFile(path, kept)) log("UserDefault: cannot rename %s", path.c_str());
}

}  // namespace pf
