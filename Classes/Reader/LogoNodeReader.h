#pragma once
// Builds the logo node wherever a layout names the class "LogoNode".

#include "Game/Node/LogoNode.h"
#include "Reader/LayoutClassReader.h"

class LogoNodeReader : public LayoutClassReader<LogoNodeReader, LogoNode> {};
