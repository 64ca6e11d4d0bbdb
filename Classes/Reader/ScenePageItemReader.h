#pragma once
// Builds the lobby's machine page wherever a layout names the class "ScenePageItem".

#include "Game/Layer/ScenePageItem.h"
#include "Reader/LayoutClassReader.h"

class ScenePageItemReader : public LayoutClassReader<ScenePageItemReader, ScenePageItem> {};
