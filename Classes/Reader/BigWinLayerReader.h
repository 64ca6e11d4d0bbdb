#pragma once
// Builds the big-win celebration wherever a layout names the class "BigWinLayer".

#include "Game/Popup/BigWinLayer.h"
#include "Reader/LayoutClassReader.h"

class BigWinLayerReader : public LayoutClassReader<BigWinLayerReader, BigWinLayer> {};
