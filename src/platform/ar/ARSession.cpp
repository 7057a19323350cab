#include "platform/ar/ARSession.h"

#include "platform/Engine.h"
#include "platform/ar/detail/ARFrame.h"

namespace platform {

namespace {
// The session that drives the AR frame: the first one created. A second session in a scene
// is the scene's mistake; it shares the device's session and drives nothing.
const ARSession* g_driver = nullptr;
}  // namespace

ARSession::~ARSession() {
    if (g_driver == this) g_driver = nullptr;
}

ARSessionState ARSession::State() {
    const ARProvider* provider = CurrentARProvider();
    return provider ? provider->SessionState() : ARSessionState::None;
}

void ARSession::OnCreated() {
    if (g_driver != nullptr || Engine::Current() == nullptr) {
        return;
    }
    g_driver = this;
    hookToken_ = Engine::Current()->AddStageHook(Stage::Input, [this] {
        if (IsActiveAndEnabled()) detail::RunARFrame();
    });
}

void ARSession::OnBecameActive() {
    if (g_driver == this && CurrentARProvider()) CurrentARProvider()->StartSession();
}

void ARSession::OnBecameInactive() {
    if (g_driver == this && CurrentARProvider()) CurrentARProvider()->StopSession();
}

void ARSession::OnDestroyed() {
    if (g_driver != this) {
        return;
    }
    if (Engine::Current() != nullptr) Engine::Current()->RemoveStageHook(hookToken_);
    hookToken_ = 0;
    g_driver = nullptr;
}

}  // namespace platform
