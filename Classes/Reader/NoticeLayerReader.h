#pragma once
// Builds the notice dialog wherever a layout names the class "NoticeLayer".

#include "Game/Popup/NoticeLayer.h"
#include "Reader/LayoutClassReader.h"

class NoticeLayerReader : public LayoutClassReader<NoticeLayerReader, NoticeLayer> {};
