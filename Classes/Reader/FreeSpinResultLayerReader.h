#pragma once
// Builds the free-spin result popup wherever a layout names the class "FreeSpinResultLayer".

#include "Game/Popup/FreeSpinResultLayer.h"
#include "Reader/LayoutClassReader.h"

class FreeSpinResultLayerReader : public LayoutClassReader<FreeSpinResultLayerReader, FreeSpinResultLayer> {};
