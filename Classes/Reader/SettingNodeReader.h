#pragma once
// Builds the top bar's settings menu wherever a layout names the class "SettingNode".

#include "Game/Node/SettingNode.h"
#include "Reader/LayoutClassReader.h"

class SettingNodeReader : public LayoutClassReader<SettingNodeReader, SettingNode> {};
