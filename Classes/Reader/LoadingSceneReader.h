#pragma once
// Builds the loading scene wherever a layout names the class "LoadingScene".

#include "Game/Scene/LoadingScene.h"
#include "Reader/LayoutClassReader.h"

class LoadingSceneReader : public LayoutClassReader<LoadingSceneReader, LoadingScene> {};
