#pragma once

// The plane-detection switch: on the session origin's object, beside the plane manager. Shows
// or hides every tracked plane, and toggles detection. A button binds to its named operations
// "TogglePlaneDetection" and "SetPlanesVisible" (bool).

#include <functional>
#include <string>

#include "platform/Component.h"

namespace platform {

class PlaneDetectionSwitch : public ComponentOf<PlaneDetectionSwitch> {
public:
    // The texts its label shows after a toggle.
    static constexpr const char* kTextDetectionOn = "Disable Plane Detection and Hide Existing";
    static constexpr const char* kTextDetectionOff = "Enable Plane Detection and Show Existing";

    // Optional: writes the label's text (the scene wires it to a text label). Unset: no label.
    std::function<void(const std::string&)> setLabelText;

    // Sets the active flag of the scene object of every tracked plane to `visible`.
    void SetPlanesVisible(bool visible);
    // Flips the plane manager's enabled flag, shows the planes if detection is now on and
    // hides them if it is off, and writes the matching text into the label.
    void TogglePlaneDetection();

    // The text last written to the label ("" before the first toggle).
    const std::string& LabelText() const { return labelText_; }

    static void RegisterOperations();

private:
    std::string labelText_;
};

}  // namespace platform
