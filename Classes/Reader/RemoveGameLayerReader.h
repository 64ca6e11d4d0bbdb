#pragma once
// Builds the remove-machine confirmation wherever a layout names the class
// "RemoveGameLayer".

#include "Game/Popup/RemoveGameLayer.h"
#include "Reader/LayoutClassReader.h"

class RemoveGameLayerReader : public LayoutClassReader<RemoveGameLayerReader, RemoveGameLayer> {};
