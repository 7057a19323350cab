#pragma once

// The smoothing filters and their four-float value type. The per-step kernels are reached
// through MathUtils (utils/MathUtils.h).
#include "utils/filter/BoolTriggerEncoder.h"
#include "utils/filter/ExponentialDecay.h"
#include "utils/filter/ExponentialDecayBiasedZero.h"
#include "utils/filter/ExponentialDecayPushPull.h"
#include "utils/filter/ExponentialDecayQuaternion.h"
#include "utils/filter/ExponentialDecayVector3.h"
#include "utils/filter/IFilter.h"
#include "utils/filter/IFilterPushPull.h"
#include "utils/filter/PushPull.h"
#include "utils/filter/SecondOrderExponetialDecay.h"
#include "utils/filter/SecondOrderExponetialDegrees.h"
#include "utils/filter/SecondOrderExponetialQuaternion.h"
#include "utils/filter/SecondOrderExponetialTuple.h"
#include "utils/filter/SecondOrderExponetialVector3.h"
#include "utils/filter/Tuple4.h"
