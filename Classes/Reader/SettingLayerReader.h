#pragma once
// Builds the settings page wherever a layout names the class "SettingLayer".

#include "Game/Layer/SettingLayer.h"
#include "Reader/LayoutClassReader.h"

class SettingLayerReader : public LayoutClassReader<SettingLayerReader, SettingLayer> {};
