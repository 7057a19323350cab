/*
 * Eases a knob and a temperature gauge towards the selected weather position. Each button
 * operation goes through Select, which only records the targets; OnFrame does the moving.
 */
#include "season/MoveToggle.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/Time.h"

void MoveToggle::OnBeforeFirstFrame() {
    currentButton = sun.Get();
    destinationPosition = sun->GetTransform().Position();
    MoveToSun();
}

void MoveToggle::OnFrame() {
    const float dt = platform::Time::DeltaTime();
    platform::Transform& knobTransform = knob->GetTransform();
    // Covers dt / 0.1 of the remaining way, so a 0.02 s frame closes a fifth of it. The clamp
    // makes a frame longer than 0.1 s land on the target instead of overshooting.
    knobTransform.SetPosition(platform::Vector3::Lerp(knobTransform.Position(), destinationPosition,
                                                      std::clamp(dt / 0.1f, 0.0f, 1.0f)));
    const float fill = temperatureFill->FillAmount();
    temperatureFill->SetFillAmount(fill + (newFillAmount - fill) * std::clamp(dt / 7.0f, 0.0f, 1.0f));
}

void MoveToggle::Select(platform::Ref<platform::Button>& button, float fill) {
    newFillAmount = fill;
    currentButton = button.Get();
    // Copied once at selection: a button that moves later is not followed until it is selected
    // again.
    destinationPosition = button->GetTransform().Position();
}

void MoveToggle::MoveToSun() { Select(sun, 1.0f); }
void MoveToggle::MoveToSunCloud() { Select(sunCloud, 0.5f); }
void MoveToggle::MoveToCloud() { Select(cloud, 0.0f); }

void MoveToggle::RegisterOperations() {
    platform::RegisterOperation<MoveToggle>("MoveToSun", &MoveToggle::MoveToSun);
    platform::RegisterOperation<MoveToggle>("MoveToSunCloud", &MoveToggle::MoveToSunCloud);
    platform::RegisterOperation<MoveToggle>("MoveToCloud", &MoveToggle::MoveToCloud);
}
