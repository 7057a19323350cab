#pragma once

// A keyframed curve with its keys kept at hand for the curve searches of MathUtils
// (findMonotonicCurveParameter and its falling twin), which need the first and last key
// times on every call.

#include "platform/math/Curve.h"

#include <optional>
#include <vector>

namespace Quarnwell::Utils::Engine {

class CachedCurve {
public:
    // Nothing is cached yet; the first CachedKeys() fetches the keys.
    explicit CachedCurve(platform::Curve curve);

    // The curve's keys, copied from it on the first call after construction or Invalidate().
    const std::vector<platform::CurveKey>& CachedKeys();
    // Forgets the cached keys: call it after changing the curve's keys.
    void Invalidate();

    platform::Curve curve;  // the curve itself; evaluated by the searches

private:
    std::optional<std::vector<platform::CurveKey>> cachedKeys;  // none until first asked
};

}  // namespace Quarnwell::Utils::Engine
