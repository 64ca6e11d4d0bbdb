#pragma once
// The platform facade the rest of the game calls: forwards to the Java part through
// AndroidSupport, adding a busy indicator, an event or a check where an operation needs
// one. Main thread.

#include <string>

class PlatformSupport {
public:
    // The device id text ("" when the Java part cannot answer).
    static std::string getUniId();
    // The application's version name ("" when the Java part cannot answer).
    static std::string getAppVersionName();
    // Opens the store page `url` through the Java "openUrlString" (a null url as "").
    static void openShop(const char* url);
};
