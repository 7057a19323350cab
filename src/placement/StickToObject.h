#pragma once

// Keeps a screen-space element (a label on the overlay canvas) over this 3D object, and shows
// a fallback element instead while this object's renderer is seen by no camera. The sticky
// element is moved to the projected point every frame, seen or not.

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"

class StickToObject : public platform::ComponentOf<StickToObject> {
public:
    // Finds the renderer of this object and hides the fallback.
    void OnBeforeFirstFrame() override;
    void OnFrame() override;

    platform::Ref<platform::SceneObject> stickyObject{"stickyObject"};      // scene; follows on screen
    platform::Ref<platform::SceneObject> fallbackObject{"fallbackObject"};  // scene; shown while unseen

private:
    platform::Ref<platform::Renderer> m_Renderer{"m_Renderer"};  // before first frame; this object's
};
