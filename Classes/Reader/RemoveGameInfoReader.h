#pragma once
// Builds the remove-machine information popup wherever a layout names the class
// "RemoveGameInfo".

#include "Game/Popup/RemoveGameInfo.h"
#include "Reader/LayoutClassReader.h"

class RemoveGameInfoReader : public LayoutClassReader<RemoveGameInfoReader, RemoveGameInfo> {};
