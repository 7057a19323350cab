/*
 * Turns one frame's keys, drag and pinch into a step and a turn of the simulated phone. Held keys
 * act as speeds scaled by `seconds`, while drag and pinch are pixel distances.
 */
#include "app/play/PhoneControls.h"

namespace app {

void ControlPhone(const PhoneControlInput& input, backends::arsim::SimulatedARWorld& world, float seconds,
                  const PhoneControlSettings& settings) {
    // 1, -1, or 0 when neither or both keys are down; `keyDown` must be set, since it is called
    // every time.
    auto axis = [&](const char* minus, const char* plus) {
        return (input.keyDown(plus) ? 1.0f : 0.0f) - (input.keyDown(minus) ? 1.0f : 0.0f);
    };
    const platform::Vector3 move{axis("A", "D"), axis("Q", "E"), axis("S", "W")};
    platform::Vector3 step = move * (settings.moveSpeed * seconds);
    // Not scaled by time: 50 pixels step 0.2 m at any frame rate.
    step.z += input.pinch * settings.pinchMetres;
    if (step.x != 0.0f || step.y != 0.0f || step.z != 0.0f) world.MovePhone(step);
    float yaw = axis("Left", "Right") * settings.turnSpeed * seconds;
    float pitch = axis("Up", "Down") * settings.turnSpeed * seconds;  // positive pitch looks down
    if (input.dragging) {
        yaw += static_cast<float>(input.dragX) * settings.dragDegrees;
        pitch += static_cast<float>(input.dragY) * settings.dragDegrees;
    }
    if (yaw != 0.0f || pitch != 0.0f) world.TurnPhone(yaw, pitch);
}

}  // namespace app
