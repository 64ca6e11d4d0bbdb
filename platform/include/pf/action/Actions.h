#pragma once
// Every action family at once, for code that uses several.

#include "pf/action/Action.h"
#include "pf/action/ActionEase.h"
#include "pf/action/ActionInstant.h"
#include "pf/action/ActionInterval.h"
#include "pf/action/ActionManager.h"
#include "pf/graphics/Animation.h"
