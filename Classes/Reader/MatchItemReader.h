#pragma once
// Builds a ranking-list row wherever a layout names the class "MatchItem"; the row is a
// panel, so the stock panel reader's setter applies its size and background.

#include "Game/Hud/MatchItem.h"
#include "Reader/LayoutClassReader.h"
#include "pf/loader/LayoutReader.h"

class MatchItemReader : public LayoutClassReader<MatchItemReader, MatchItem, pf::LayoutReader> {};
