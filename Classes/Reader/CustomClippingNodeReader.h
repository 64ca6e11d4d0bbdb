#pragma once
// Builds the empty clipping node wherever a layout names the class "CustomClippingNode".

#include "Game/Reel/CustomClippingNode.h"
#include "Reader/LayoutClassReader.h"

class CustomClippingNodeReader : public LayoutClassReader<CustomClippingNodeReader, CustomClippingNode> {};
