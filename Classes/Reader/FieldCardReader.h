#pragma once
// Builds the room card wherever a layout names the class "FieldCard".

#include "Game/Node/FieldCard.h"
#include "Reader/LayoutClassReader.h"

class FieldCardReader : public LayoutClassReader<FieldCardReader, FieldCard> {};
