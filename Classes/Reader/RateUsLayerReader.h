#pragma once
// Builds the rate-us prompt wherever a layout names the class "RateUsLayer".

#include "Game/Popup/RateUsLayer.h"
#include "Reader/LayoutClassReader.h"

class RateUsLayerReader : public LayoutClassReader<RateUsLayerReader, RateUsLayer> {};
