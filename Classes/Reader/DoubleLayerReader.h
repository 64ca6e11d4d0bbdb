#pragma once
// The layout reader of DoubleLayer, registered as "DoubleLayerReader".

#include "Game/Double/DoubleLayer.h"
#include "Reader/LayoutClassReader.h"

class DoubleLayerReader : public LayoutClassReader<DoubleLayerReader, DoubleLayer> {};
