#pragma once

// Change and edge detectors for values sampled once per frame.
#include "utils/trigger/BoolTriggerChange.h"
#include "utils/trigger/BoolTriggerFalse.h"
#include "utils/trigger/BoolTriggerTrue.h"
#include "utils/trigger/FloatTrigger.h"
#include "utils/trigger/GenericTriggerChange.h"
#include "utils/trigger/IntTrigger.h"
