/*
 * Forwards platform requests to AndroidSupport, mostly with their arguments unchanged. Two calls
 * adapt theirs: a null shop URL becomes an empty string, and the product ids are joined into one
 * string.
 */
#include "Utils/PlatformSupport.h"

#include "Utils/AndroidSupport.h"

std::string PlatformSupport::getUniId() { return AndroidSupport::getUniId(); }

std::string PlatformSupport::getAppVersionName() { return AndroidSupport::getAppVersionName(); }

void PlatformSupport::openShop(const char* url) { AndroidSupport::openUrlString(url ? url : ""); }

void PlatformSupport::initIAPBundleID(const std::vector<std::string>& productIds) {
    std::string joined;
    // The separator goes in front of each id except the first, so "a" and "b" give "a&b", a single
    // id stays bare and an empty list gives an empty string.
    for (std::size_t i = 0; i < productIds.size(); ++i) joined += (i ? "&" : "") + productIds[i];
    AndroidSupport::initIAPBundleID(joined);
}

void PlatformSupport::levelUp(const std::string& playerId, const std::string& levelText) {
    AndroidSupport::levelUp(playerId, levelText);
}

void PlatformSupport::accountLoginEvent(const std::string& playerId, const std::string& kindName) {
    AndroidSupport::accountLoginEvent(playerId, kindName);
}

void PlatformSupport::addLocalNotification(const std::string& title, const std::string& message,
                                           const std::string& nowSeconds, const std::string& delaySeconds,
                                           int id) {
    AndroidSupport::addLocalNotification(title, message, nowSeconds, delaySeconds, id);
}
