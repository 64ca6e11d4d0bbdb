/*
 * Answers the platform facade's questions by forwarding each call to a game singleton: the login
 * manager, the player model or the busy indicator. It keeps no data, so each getter reads the
 * model's value at the time of the call.
 */
#include "jni/GamePlatformDelegate.h"

#include "Game/Popup/ActivityIndicator.h"
#include "Manager/LoginManager.h"
#include "Model/User.h"

// The instance is created on the first call.
GamePlatformDelegate* GamePlatformDelegate::getInstance() {
    static GamePlatformDelegate instance;
    return &instance;
}

void GamePlatformDelegate::clearThirdLoginInfo() { LoginManager::getInstance()->clearThirdLoginInfo(); }

ThirdSDKRequestResult GamePlatformDelegate::getRequestPublishActionResult() const {
    return User::getInstance()->getRequestPublishActionResult();
}

ThirdUserInfo GamePlatformDelegate::getThirdUserInfo() const {
    return User::getInstance()->getThirdUserInfo();
}

int GamePlatformDelegate::getCurrentLevel() const { return User::getInstance()->getCurrentLevel(); }

void GamePlatformDelegate::showPurchaseHud() { ActivityIndicator::getInstance()->showHud(true, nullptr); }
