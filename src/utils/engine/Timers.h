#pragma once

// Game time and the stopwatches that read it.
#include "utils/engine/CustomTimer.h"
#include "utils/engine/ScaledArmedTimer.h"
#include "utils/engine/ScaledTimer.h"
#include "utils/engine/ScaledTimerLimit.h"
#include "utils/engine/UnscaledTimer.h"
#include "utils/engine/UnscaledTimerLimit.h"
#include "utils/engine/UnscaledTimerLimitWithPause.h"
#include "utils/engine/UnscaledTimerWithPause.h"
