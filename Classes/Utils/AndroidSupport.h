#pragma once
// The JNI call layer: one static function per static Java method of the bridge class
// (pf::config().javaBridgeClass). Each looks the method up by name and signature and
// calls it synchronously on the calling thread (main thread in the game). When the
// class or method is missing, or the Java method throws, nothing happens and the
// default result ("" / false) is returned.

#include <string>

class AndroidSupport {
public:
    // "getUniId" ()Ljava/lang/String;: the device id text.
    static std::string getUniId();
    // "getAppVersionName" ()Ljava/lang/String;: the application's version name.
    static std::string getAppVersionName();
    // "openUrlString" (Ljava/lang/String;)V: opens `url` (a store page) on the device.
    static void openUrlString(const std::string& url);
};
