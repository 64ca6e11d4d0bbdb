#include "Utils/PlatformSupport.h"

#include "Utils/AndroidSupport.h"

std::string PlatformSupport::getUniId() { return AndroidSupport::getUniId(); }

std::string PlatformSupport::getAppVersionName() { return AndroidSupport::getAppVersionName(); }
