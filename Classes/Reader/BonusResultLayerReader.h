#pragma once
// The layout reader of BonusResultLayer, registered as "BonusResultLayerReader".

#include "Game/Bonus/BonusResultLayer.h"
#include "Reader/LayoutClassReader.h"

class BonusResultLayerReader : public LayoutClassReader<BonusResultLayerReader, BonusResultLayer> {};
