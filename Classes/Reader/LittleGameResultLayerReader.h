#pragma once
// The layout reader of LittleGameResultLayer, registered as "LittleGameResultLayerReader".

#include "Game/Bonus/LittleGameResultLayer.h"
#include "Reader/LayoutClassReader.h"

class LittleGameResultLayerReader
    : public LayoutClassReader<LittleGameResultLayerReader, LittleGameResultLayer> {};
