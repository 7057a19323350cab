#pragma once

// While the screen is touched, the object stands 0.4 m in front of the AR camera, turned as
// the camera is (moved every such frame, never cloned).

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/ar/ARSessionOrigin.h"

class TapMovesObject : public platform::ComponentOf<TapMovesObject> {
public:
    // Only checks (and logs) that both references are set.
    void OnBeforeFirstFrame() override;
    void OnFrame() override;

    platform::Ref<platform::ARSessionOrigin> aRSessionOrigin{"aRSessionOrigin"};          // scene; its camera
    platform::Ref<platform::SceneObject> virtualObjectTemplate{"virtualObjectTemplate"};  // scene; moved
};
