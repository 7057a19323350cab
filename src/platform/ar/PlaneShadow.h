#pragma once

// A soft round shadow on the tracked plane under its object (see platform/ar/AR.h): what makes
// a virtual object sit on a real table rather than float over it. The scene records it; the
// renderer draws it behind the game, on the nearest tracked plane below the object's position
// (none: no shadow).

#include <span>

#include "platform/Component.h"

namespace platform {

class PlaneShadow : public ComponentOf<PlaneShadow> {
public:
    PlaneShadow();
    PlaneShadow(const PlaneShadow& other);
    ~PlaneShadow() override;

    float radius = 0.25f;   // metres, times the object's largest world scale
    float opacity = 0.45f;  // 0..1 at the centre, fading to 0 at the rim
    float maxDrop = 0.3f;   // metres: a plane further below the object gets no shadow
};

// Every plane shadow that exists, in creation order.
std::span<PlaneShadow* const> PlaneShadows();

}  // namespace platform
