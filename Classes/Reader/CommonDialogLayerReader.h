#pragma once
// The layout reader of CommonDialogLayer, registered as "CommonDialogLayerReader".

#include "Game/Popup/CommonDialogLayer.h"
#include "Reader/LayoutClassReader.h"

class CommonDialogLayerReader : public LayoutClassReader<CommonDialogLayerReader, CommonDialogLayer> {};
