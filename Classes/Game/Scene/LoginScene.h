#pragma once
// The first scene the player sees: login as guest or with a social account. Built from
// "LoginScene.csb" (gotoLoginScene); its tag tells the HTTP framework that the login
// scene is running. Main thread only.

#include "Game/Common/LayoutNodeProtocol.h"
#include "Game/Scene/CommonScene.h"

class LoginScene : public CommonScene, public LayoutNodeProtocol {
public:
    // Tag by which the HTTP framework recognises the login scene.
    static constexpr int kTag = 1004;

    // A new login scene (tag kTag, name "LoginScene"), autoreleased; null on failure. The
    // layout's reader calls it.
    static LoginScene* create();
    bool init() override;
    // Set-up after the layout tree exists: keeps the scene tag kTag whatever the layout set.
    void initAfterCreateNode() override;
};
