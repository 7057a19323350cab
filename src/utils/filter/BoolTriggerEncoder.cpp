/*
 * Keeps a switch that flips on each call given true, so a held signal toggles it repeatedly.
 */
#include "utils/filter/BoolTriggerEncoder.h"

namespace Quarnwell::Utils::Filter {

bool BoolTriggerEncoder::Encode(bool triggerSignal) {
    if (triggerSignal) {
        state = !state;
    }
    return state;
}

}  // namespace Quarnwell::Utils::Filter
