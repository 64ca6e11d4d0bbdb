#pragma once
// Builds the popup wherever a layout names the class "UpgradeLayer".

#include "Game/Layer/UpgradeLayer.h"
#include "Reader/LayoutClassReader.h"

class UpgradeLayerReader : public LayoutClassReader<UpgradeLayerReader, UpgradeLayer> {};
