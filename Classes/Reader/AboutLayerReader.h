#pragma once
// Builds the about page wherever a layout names the class "AboutLayer".

#include "Game/Layer/AboutLayer.h"
#include "Reader/LayoutClassReader.h"

class AboutLayerReader : public LayoutClassReader<AboutLayerReader, AboutLayer> {};
