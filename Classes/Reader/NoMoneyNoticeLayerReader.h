#pragma once
// Builds the not-enough-gold notice wherever a layout names the class "NoMoneyNoticeLayer".

#include "Game/Popup/NoMoneyNoticeLayer.h"
#include "Reader/LayoutClassReader.h"

class NoMoneyNoticeLayerReader : public LayoutClassReader<NoMoneyNoticeLayerReader, NoMoneyNoticeLayer> {};
