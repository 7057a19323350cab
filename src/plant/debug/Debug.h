#pragma once

// The plant's debug tools: the test panel (DebugGui, drawn by DebugPanel with its labels and
// slider), the camera that keeps the plant in view (TestCamera) and the two-handled slider of
// the configuration's range fields (MinMaxSliderAttribute, MinMaxSlider).

#include "plant/debug/DebugGui.h"
#include "plant/debug/DebugPanel.h"
#include "plant/debug/DebugSlider.h"
#include "plant/debug/DebugText.h"
#include "plant/debug/MinMaxSlider.h"
#include "plant/debug/MinMaxSliderAttribute.h"
#include "plant/debug/TestCamera.h"
