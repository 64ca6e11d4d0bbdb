#pragma once
// What the platform facade needs of the game above it: the player's account for the
// login reset and for sharing, and the busy indicator of a store purchase. The game
// installs its implementation with PlatformSupport::setDelegate before the Java part can
// call in; until then a default answers as a guest without the publish permission
// (publish result 1, so nothing is shared; empty account; level 0) and puts no indicator
// up. Main thread only.

#include "Bridge/ThirdUserInfo.h"

class PlatformSupportDelegate {
public:
    virtual ~PlatformSupportDelegate() = default;

    // Back to login kind guest with an empty social account.
    virtual void clearThirdLoginInfo() {}
    // The answer to the last request for the publish permission (0: granted).
    virtual ThirdSDKRequestResult getRequestPublishActionResult() const { return 1; }
    // The player's social-network account.
    virtual ThirdUserInfo getThirdUserInfo() const { return ThirdUserInfo(); }
    // The player's level.
    virtual int getCurrentLevel() const { return 0; }
    // Puts the busy indicator up, fading in over the running scene, while a store purchase runs.
    virtual void showPurchaseHud() {}
};
