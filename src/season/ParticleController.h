#pragma once

// Particles that react to the pointer over their object (which needs a collider): a click
// toggles the emission between 1 and 2 particles a second, entering turns them magenta
// ("Mouse Entered"), leaving white again ("Mouse Left").

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/ui/UiEvents.h"

class ParticleController : public platform::ComponentOf<ParticleController>,
                           public platform::PointerClickHandler,
                           public platform::PointerEnterHandler,
                           public platform::PointerExitHandler {
public:
    void OnPointerClick(platform::PointerEventData& event) override;
    void OnPointerEnter(platform::PointerEventData& event) override;
    void OnPointerExit(platform::PointerEventData& event) override;

    platform::Ref<platform::ParticleSystem> mParticleSystem{"mParticleSystem"};  // designer
    bool isActive = false;  // toggled by clicks; the faster emission is on
};
