#pragma once

namespace Quarnwell::Utils::Filter {

// Turns a press signal into an on/off switch: every true flips the state.
class BoolTriggerEncoder {
public:
    bool Encode(bool triggerSignal);

private:
    bool state = false;  // the switch, flipped by each true passed to Encode
};

}  // namespace Quarnwell::Utils::Filter
