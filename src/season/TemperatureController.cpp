/*
 * Registers the three empty temperature handlers under their own names; calling one changes
 * nothing.
 */
#include "season/TemperatureController.h"

void TemperatureController::RegisterOperations() {
    using T = TemperatureController;
    platform::RegisterOperation<T>("raiseTemperature", &T::raiseTemperature);
    platform::RegisterOperation<T>("lowerTemperature", &T::lowerTemperature);
    platform::RegisterOperation<T>("setMediumTemperature", &T::setMediumTemperature);
}
