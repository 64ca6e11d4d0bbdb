#pragma once
// Builds the tournament panel wherever a layout names the class "MatchNode".

#include "Game/Hud/MatchNode.h"
#include "Reader/LayoutClassReader.h"

class MatchNodeReader : public LayoutClassReader<MatchNodeReader, MatchNode> {};
