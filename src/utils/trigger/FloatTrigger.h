#pragma once

namespace vx42::Utils::Filter::Trigger {

// Reports a float sample that differs from the previous one by more than eps. Every sample
// is stored, so a value creeping by less than eps per call is never reported.
class FloatTrigger {
public:
    explicit FloatTrigger(float initialValue);

    bool hasChanged(float newValue, float eps);

private:
    float value;  // the sample of the last hasChanged call (or the initial value)
};

}  // namespace vx42::Utils::Filter::Trigger
