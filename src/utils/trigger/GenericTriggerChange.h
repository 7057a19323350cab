#pragma once

namespace vx42::Utils::Filter::Trigger {

// Reports when a watched reference points at another object than last time (the selected
// item, the active panel). Compares identity, never contents: two distinct objects with
// equal contents count as a change. nullptr is "none" and is a sample like any other.
template <class T>
class GenericTriggerChange {
public:
    explicit GenericTriggerChange(const T* currentValue) : previousState(currentValue) {}

    bool Trigger(const T* currentValue) {
        const bool changed = currentValue != previousState;
        previousState = currentValue;
        return changed;
    }

private:
    const T* previousState;  // the object of the last Trigger call; only its address is used
};

}  // namespace vx42::Utils::Filter::Trigger
