#pragma once
// The layout reader of LittleGameIntroLayer, registered as "LittleGameIntroLayerReader".

#include "Game/Bonus/LittleGameIntroLayer.h"
#include "Reader/LayoutClassReader.h"

class LittleGameIntroLayerReader
    : public LayoutClassReader<LittleGameIntroLayerReader, LittleGameIntroLayer> {};
