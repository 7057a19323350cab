#pragma once

// The move-device hint's companion: the scan-marker button is offered exactly while the hint
// is up.

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

class MoveDeviceController : public platform::ComponentOf<MoveDeviceController> {
public:
    void OnBecameActive() override;
    void OnBecameInactive() override;

    platform::Ref<platform::SceneObject> scan_marker_button{"scan_marker_button"};  // scene
};
