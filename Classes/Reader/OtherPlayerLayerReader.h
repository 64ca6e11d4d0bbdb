#pragma once
// The layout reader of OtherPlayerLayer, registered as "OtherPlayerLayerReader".

#include "Game/OtherPlayer/OtherPlayerLayer.h"
#include "Reader/LayoutClassReader.h"

class OtherPlayerLayerReader : public LayoutClassReader<OtherPlayerLayerReader, OtherPlayerLayer> {};
