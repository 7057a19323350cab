/*
 * Clamps the fill to 0..1; NaN fails the comparison and becomes 0.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>

namespace platform {

void UiImage::SetFillAmount(float amount) { fillAmount_ = amount >= 0.0f ? std::min(amount, 1.0f) : 0.0f; }

}  // namespace platform
