#pragma once

// The device's AR session (see platform/ar/AR.h). While active it drives the AR frame: it
// starts the provider's session and advances it once per frame in the engine's input stage.

#include "platform/Component.h"
#include "platform/ar/ARTypes.h"

namespace platform {

class ARSession : public ComponentOf<ARSession> {
public:
    ARSession() = default;
    // A clone drives nothing until it is created itself.
    ARSession(const ARSession& other) : ComponentOf(other) {}
    ~ARSession() override;

    // The session's global state: the provider's, or none without one.
    static ARSessionState State();

    void OnCreated() override;
    void OnBecameActive() override;
    void OnBecameInactive() override;
    void OnDestroyed() override;

private:
    int hookToken_ = 0;  // the engine's input-stage hook, while created
};

}  // namespace platform
