#pragma once
// Builds the popup wherever a layout names the class "UnlockNewGameLayer".

#include "Game/Layer/UnlockNewGameLayer.h"
#include "Reader/LayoutClassReader.h"

class UnlockNewGameLayerReader : public LayoutClassReader<UnlockNewGameLayerReader, UnlockNewGameLayer> {};
