/*
 * Copies the curve's keys on first request and returns a reference to that copy; Invalidate()
 * destroys it, so no caller may hold the reference across that call.
 */
#include "utils/CachedCurve.h"

#include <utility>

namespace Quarnwell::Utils::Engine {

CachedCurve::CachedCurve(platform::Curve curve) : curve(std::move(curve)) {}

const std::vector<platform::CurveKey>& CachedCurve::CachedKeys() {
    if (!cachedKeys) cachedKeys = curve.keys;
    return *cachedKeys;
}

void CachedCurve::Invalidate() { cachedKeys.reset(); }

}  // namespace Quarnwell::Utils::Engine
