#pragma once
// Builds the tab bar wherever a layout names the class "TabBar".

#include "Game/Widget/TabBar.h"
#include "Reader/LayoutClassReader.h"

class TabBarReader : public LayoutClassReader<TabBarReader, TabBar> {};
