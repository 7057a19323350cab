#pragma once

// The size of a ground patch, as a terrain reports it: the hit-test placement centres the
// ground on the hit by half of it. (The engine layer has no terrains of its own; this is the
// one value the game reads of one.)

#include "platform/Component.h"
#include "platform/math/Vector.h"

class Terrain : public platform::ComponentOf<Terrain> {
public:
    platform::Vector3 size{1.0f, 0.0f, 1.0f};  // scene; metres, x and z the patch's extent
};
