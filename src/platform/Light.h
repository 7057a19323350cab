#pragma once

// A light of the scene: the sun over the table (the sun mini-game drives its intensity).
// A directional light shines along its object's forward axis; a point light from its
// object's position out to `range`.

#include <span>

#include "platform/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace platform {

enum class LightType { Directional, Point };

class Light : public ComponentOf<Light> {
public:
    Light();
    Light(const Light& other);
    ~Light() override;

    LightType type = LightType::Directional;  // set by the scene
    Color color{1.0f, 1.0f, 1.0f, 1.0f};      // linear colour, set by the scene
    float intensity = 1.0f;                   // multiplier of color; the game animates it
    float range = 10.0f;                      // metres, point lights only

    // World direction the light travels (its transform's forward); unit length.
    Vector3 Direction() const;
};

// Every light that exists, in creation order, for the renderer backend (which skips those
// that are disabled or inactive in the hierarchy). Valid until the next light is made or
// destroyed.
std::span<Light* const> Lights();

}  // namespace platform
