#pragma once
// Builds the auto-spin chooser wherever a layout names the class "AutoScrollTimesNode".

#include "Game/Hud/AutoScrollTimesNode.h"
#include "Reader/LayoutClassReader.h"

class AutoScrollTimesNodeReader : public LayoutClassReader<AutoScrollTimesNodeReader, AutoScrollTimesNode> {};
