#include "Utils/PlatformSupport.h"

#include "Utils/AndroidSupport.h"

std::string PlatformSupport::getUniId() { return AndroidSupport::getUniId(); }

std::string PlatformSupport::getAppVersionName() { return AndroidSupport::getAppVersionName(); }

void PlatformSupport::openShop(const char* url) { AndroidSupport::openUrlString(url ? url : ""); }
