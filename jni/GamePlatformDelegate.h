#pragma once
// The game's side of the platform facade: the player model's login kind, account and
// level, and the game's busy indicator. Installed by the native entry point before the
// Java part can call in. Stateless; main thread only.

#include "Bridge/PlatformSupportDelegate.h"

class GamePlatformDelegate : public PlatformSupportDelegate {
public:
    // The one instance (function-local static, never destroyed before exit).
    static GamePlatformDelegate* getInstance();

    // Login kind guest and an empty account, both stored in the player model.
    void clearThirdLoginInfo() override;
    ThirdSDKRequestResult getRequestPublishActionResult() const override;
    ThirdUserInfo getThirdUserInfo() const override;
    int getCurrentLevel() const override;
    // One share of the busy indicator, faded in over the running scene.
    void showPurchaseHud() override;
};
