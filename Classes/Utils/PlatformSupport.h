#pragma once
// The platform facade the rest of the game calls: forwards to the Java part through
// AndroidSupport, adding a busy indicator, an event or a check where an operation needs
// one. Main thread.

#include <string>
#include <vector>

class PlatformSupport {
public:
    // The device id text ("" when the Java part cannot answer).
    static std::string getUniId();
    // The application's version name ("" when the Java part cannot answer).
    static std::string getAppVersionName();
    // Opens the store page `url` through the Java "openUrlString" (a null url as "").
    static void openShop(const char* url);
    // Tells the store which product ids exist: "initIAPBundleID" with the ids joined by "&".
    static void initIAPBundleID(const std::vector<std::string>& productIds);
    // Analytics: the player `playerId` reached level `levelText` (decimal).
    static void levelUp(const std::string& playerId, const std::string& levelText);
    // Analytics: the player `playerId` logged in with the login kind named `kindName`.
    static void accountLoginEvent(const std::string& playerId, const std::string& kindName);
    // Schedules local notification `id` on the device: `title` and `message` shown
    // `delaySeconds` (decimal text) after `nowSeconds` (decimal text, epoch seconds).
    static void addLocalNotification(const std::string& title, const std::string& message,
                                     const std::string& nowSeconds, const std::string& delaySeconds, int id);
};
