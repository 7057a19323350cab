#pragma once

// The one to three stars of a reward panel: a result earns the stars of every threshold it
// exceeds (strictly); earned stars are tinted with the success colour and, half a second
// later, pulsed (trigger "pulse"). Stars that are not earned keep the colour the scene gave
// them. Shared by the mini reward (one game) and the final reward (the season's average).

#include <array>

#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/math/Color.h"

namespace season {

using StarThresholds = std::array<float, 3>;

// Stars earned by `result`: 0 to 3.
int EarnedStars(float result, const StarThresholds& thresholds);

// The three star objects of a panel (each with an image and an animator).
struct StarRow {
    platform::Ref<platform::SceneObject>* stars[3];

    // All three are set.
    bool Complete() const;
    // Colours the first `earned` stars' images.
    void Tint(int earned, platform::Color color) const;
    // How many stars show `color` (the earned ones once tinted): what the player sees.
    int Tinted(platform::Color color) const;
    // Fires "pulse" on the first `earned` stars' animators, in order.
    void Pulse(int earned) const;
};

}  // namespace season
