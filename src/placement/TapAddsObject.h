#pragma once

// While the screen is touched, a new clone of the template appears 0.4 m in front of the AR
// camera, turned as the camera is: one clone per frame (about 60 a second), so it is meant for
// short taps. Nothing destroys the clones; they live as long as this object.

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/ar/ARSessionOrigin.h"

class TapAddsObject : public platform::ComponentOf<TapAddsObject> {
public:
    // Only checks (and logs) that both references are set.
    void OnBeforeFirstFrame() override;
    void OnFrame() override;

    platform::Ref<platform::ARSessionOrigin> aRSessionOrigin{"aRSessionOrigin"};          // scene; its camera
    platform::Ref<platform::SceneObject> virtualObjectTemplate{"virtualObjectTemplate"};  // scene; cloned
};
