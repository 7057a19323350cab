#pragma once

// A water gauge that drains 0.001 every frame and rises 0.1 a press of its control, which
// also dims the light by 0.2 and thickens the rain by 0.5 alpha.

#include "platform/Component.h"
#include "platform/Light.h"
#include "platform/Ref.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/ui/UiImage.h"

class WaterController : public platform::ComponentOf<WaterController> {
public:
    void OnFrame() override;
    void raiseWater();

    static void RegisterOperations();

    platform::Ref<platform::UiImage> waterFill{"waterFill"};  // designer; the gauge
    platform::Ref<platform::Light> mainLight{"mainLight"};    // designer
    platform::Ref<platform::ParticleSystem> rain{"rain"};     // designer; its start colour's alpha
};
