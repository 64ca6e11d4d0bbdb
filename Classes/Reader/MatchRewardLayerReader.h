#pragma once
// Builds the tournament reward popup wherever a layout names the class "MatchRewardLayer".

#include "Game/Popup/MatchRewardLayer.h"
#include "Reader/LayoutClassReader.h"

class MatchRewardLayerReader : public LayoutClassReader<MatchRewardLayerReader, MatchRewardLayer> {};
