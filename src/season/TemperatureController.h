#pragma once

// A temperature control whose operations do nothing (the scene's buttons may still call them).

#include "platform/Component.h"
#include "platform/Light.h"
#include "platform/Ref.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/ui/UiImage.h"

class TemperatureController : public platform::ComponentOf<TemperatureController> {
public:
    void raiseTemperature() {}
    void lowerTemperature() {}
    void setMediumTemperature() {}

    static void RegisterOperations();

    platform::Ref<platform::UiImage> tempFill{"tempFill"};     // designer; untouched
    platform::Ref<platform::Light> mainLight{"mainLight"};     // designer; untouched
    platform::Ref<platform::ParticleSystem> clouds{"clouds"};  // designer; untouched
    platform::Ref<platform::ParticleSystem> rain{"rain"};      // designer; untouched
};
