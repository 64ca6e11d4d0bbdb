#pragma once
// Builds the lobby's machine tile wherever a layout names the class "SceneItemNode".

#include "Game/Node/SceneItemNode.h"
#include "Reader/LayoutClassReader.h"

class SceneItemNodeReader : public LayoutClassReader<SceneItemNodeReader, SceneItemNode> {};
