#pragma once
// The layout reader of CommonDialogLittleLayer, registered as "CommonDialogLittleLayerReader".

#include "Game/Popup/CommonDialogLittleLayer.h"
#include "Reader/LayoutClassReader.h"

class CommonDialogLittleLayerReader
    : public LayoutClassReader<CommonDialogLittleLayerReader, CommonDialogLittleLayer> {};
