#pragma once

// The utility library in one include: math helpers and smoothing filters, change triggers,
// string formatting, collection helpers, the pause-token stack, singletons, and the
// engine-facing helpers (game clock and timers, scene walks, frustum planes, the GUI scroll
// view). The engine-facing
// parts link from utils_engine; everything else from utils.

#include "utils/CachedCurve.h"
#include "utils/CoreUtils.h"
#include "utils/MathUtils.h"
#include "utils/Singleton.h"
#include "utils/StringUtils.h"
#include "utils/filter/Filter.h"
#include "utils/time/BoolStack.h"
#include "utils/trigger/Trigger.h"

#include "utils/engine/EngineUtils.h"
#include "utils/engine/Texture2D.h"
#include "utils/engine/Texture3D.h"
#include "utils/engine/Timers.h"
