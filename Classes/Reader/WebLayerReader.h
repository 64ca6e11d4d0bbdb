#pragma once
// The layout reader of WebLayer, registered as "WebLayerReader".

#include "Game/Web/WebLayer.h"
#include "Reader/LayoutClassReader.h"

class WebLayerReader : public LayoutClassReader<WebLayerReader, WebLayer> {};
