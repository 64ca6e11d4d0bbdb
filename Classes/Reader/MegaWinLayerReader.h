#pragma once
// Builds the mega-win celebration wherever a layout names the class "MegaWinLayer".

#include "Game/Popup/MegaWinLayer.h"
#include "Reader/LayoutClassReader.h"

class MegaWinLayerReader : public LayoutClassReader<MegaWinLayerReader, MegaWinLayer> {};
