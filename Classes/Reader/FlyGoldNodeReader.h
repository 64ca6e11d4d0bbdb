#pragma once
// Builds a flying coin wherever a layout names the class "FlyGoldNode".

#include "Game/Node/FlyGoldNode.h"
#include "Reader/LayoutClassReader.h"

class FlyGoldNodeReader : public LayoutClassReader<FlyGoldNodeReader, FlyGoldNode> {};
