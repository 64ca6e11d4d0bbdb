#pragma once
// Builds the agreement page wherever a layout names the class "AgreementLayer".

#include "Game/Web/AgreementLayer.h"
#include "Reader/LayoutClassReader.h"

class AgreementLayerReader : public LayoutClassReader<AgreementLayerReader, AgreementLayer> {};
