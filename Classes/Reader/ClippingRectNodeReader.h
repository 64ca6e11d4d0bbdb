#pragma once
// Builds the pay-line overlay wherever a layout names the class "ClippingRectNode".

#include "Game/Reel/ClippingRectNode.h"
#include "Reader/LayoutClassReader.h"

class ClippingRectNodeReader : public LayoutClassReader<ClippingRectNodeReader, ClippingRectNode> {};
