/*
 * Keeps no state of its own: the frame drain and the press both read the current values from the
 * scene objects and write them back adjusted.
 */
#include "season/WaterController.h"

void WaterController::OnFrame() { waterFill->SetFillAmount(waterFill->FillAmount() - 0.001f); }

void WaterController::raiseWater() {
    waterFill->SetFillAmount(waterFill->FillAmount() + 0.1f);
    mainLight->intensity -= 0.2f;
    const float alpha = rain->main.startColor.a;
    // The colour is written whole, so red, green and blue become 1 whatever they were.
    rain->main.startColor = {1.0f, 1.0f, 1.0f, alpha + 0.5f};
}

void WaterController::RegisterOperations() {
    platform::RegisterOperation<WaterController>("raiseWater", &WaterController::raiseWater);
}
