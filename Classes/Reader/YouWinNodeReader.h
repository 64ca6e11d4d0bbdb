#pragma once
// Builds the HUD's small win counter wherever a layout names the class "YouWinNode".

#include "Game/Node/YouWinNode.h"
#include "Reader/LayoutClassReader.h"

class YouWinNodeReader : public LayoutClassReader<YouWinNodeReader, YouWinNode> {};
