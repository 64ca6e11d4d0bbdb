#pragma once
// Builds the reel layer wherever a layout names the class "GameLayer".

#include "Game/Reel/GameLayer.h"
#include "Reader/LayoutClassReader.h"

class GameLayerReader : public LayoutClassReader<GameLayerReader, GameLayer> {};
