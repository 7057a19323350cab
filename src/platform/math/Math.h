#pragma once
// Everything of the engine's math library in one include.

#include "platform/math/Clock.h"
#include "platform/math/Color.h"
#include "platform/math/Curve.h"
#include "platform/math/Geometry.h"
#include "platform/math/Gradient.h"
#include "platform/math/MathF.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
