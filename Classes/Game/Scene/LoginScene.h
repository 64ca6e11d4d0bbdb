#pragma once
// The first scene the player sees: login as guest or with a social account.

#include "pf/Scene.h"

class LoginScene : public pf::Scene {
public:
    // Tag by which the HTTP framework recognises the login scene.
    static constexpr int kTag = 1004;

    static LoginScene* create();
    bool init() override;
};
