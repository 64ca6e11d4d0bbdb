#pragma once
// The layout reader of OtherPlayerNode, registered as "OtherPlayerNodeReader".

#include "Game/OtherPlayer/OtherPlayerNode.h"
#include "Reader/LayoutClassReader.h"

class OtherPlayerNodeReader : public LayoutClassReader<OtherPlayerNodeReader, OtherPlayerNode> {};
