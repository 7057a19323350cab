#include "platform/ui/CanvasGroup.h"

#include <algorithm>

namespace platform {

void CanvasGroup::SetAlpha(float alpha) {
    // NaN reads as 0, like a value below the range.
    alpha_ = alpha >= 0.0f ? std::min(alpha, 1.0f) : 0.0f;
}

}  // namespace platform
