#pragma once
// Every action family at once, for code that uses several.

#include "pf/Action.h"
#include "pf/ActionEase.h"
#include "pf/ActionInstant.h"
#include "pf/ActionInterval.h"
#include "pf/ActionManager.h"
#include "pf/Animation.h"
