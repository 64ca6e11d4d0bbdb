#pragma once
// Builds the lobby's main layer wherever a layout names the class "HomeLayer".

#include "Game/Layer/HomeLayer.h"
#include "Reader/LayoutClassReader.h"

class HomeLayerReader : public LayoutClassReader<HomeLayerReader, HomeLayer> {};
