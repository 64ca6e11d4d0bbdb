#pragma once
// Builds the top bar wherever a layout names the class "TopNode".

#include "Game/Node/TopNode.h"
#include "Reader/LayoutClassReader.h"

class TopNodeReader : public LayoutClassReader<TopNodeReader, TopNode> {};
