#pragma once
// Builds the machine's pay table wherever a layout names the class "PayTableDialogLayer".

#include "Game/Layer/PayTableDialogLayer.h"
#include "Reader/LayoutClassReader.h"

class PayTableDialogLayerReader : public LayoutClassReader<PayTableDialogLayerReader, PayTableDialogLayer> {};
