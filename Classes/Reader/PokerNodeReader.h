#pragma once
// The layout reader of PokerNode, registered as "PokerNodeReader".

#include "Game/Double/PokerNode.h"
#include "Reader/LayoutClassReader.h"

class PokerNodeReader : public LayoutClassReader<PokerNodeReader, PokerNode> {};
