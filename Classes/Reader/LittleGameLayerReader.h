#pragma once
// The layout reader of LittleGameLayer, registered as "LittleGameLayerReader".

#include "Game/Bonus/LittleGameLayer.h"
#include "Reader/LayoutClassReader.h"

class LittleGameLayerReader : public LayoutClassReader<LittleGameLayerReader, LittleGameLayer> {};
