#pragma once
// Builds the login scene wherever a layout names the class "LoginScene".

#include "Game/Scene/LoginScene.h"
#include "Reader/LayoutClassReader.h"

class LoginSceneReader : public LayoutClassReader<LoginSceneReader, LoginScene> {};
