#pragma once
// Builds the machine HUD wherever a layout names the class "GameUILayer".

#include "Game/Hud/GameUILayer.h"
#include "Reader/LayoutClassReader.h"

class GameUILayerReader : public LayoutClassReader<GameUILayerReader, GameUILayer> {};
