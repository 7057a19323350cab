#include "platform/Engine.h"

#include <stdexcept>

#include "platform/DebugLines.h"
#include "platform/Time.h"
#include "platform/detail/World.h"

namespace platform {
namespace {

Engine* g_engine = nullptr;  // the one live engine

}  // namespace

Engine::Engine() {
    if (g_engine != nullptr) {
        throw std::logic_error("platform::Engine: another Engine is alive; only one may live at a time");
    }
    world_ = std::make_unique<detail::World>();
    detail::World::SetCurrent(world_.get());
    detail::ResetTime();
    DebugLines::Clear();
    g_engine = this;
}

Engine::~Engine() {
    try {
        world_->DestroyAll();
    } catch (...) {
        // Teardown from inside a call-in is refused by DestroyAll; nothing sensible is left
        // to do in a destructor but let the objects go without their call-ins.
    }
    world_.reset();
    detail::World::SetCurrent(nullptr);
    g_engine = nullptr;
}

Engine* Engine::Current() { return g_engine; }

// Debug lines last until the end of the frame they were drawn in (lines added between frames
// show in the next frame).
void Engine::Step() {
    world_->Step(static_cast<double>(Time::TargetFrameStep()));
    DebugLines::Clear();
}

void Engine::Step(float unscaledSeconds) {
    world_->Step(static_cast<double>(unscaledSeconds));
    DebugLines::Clear();
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        Step();
    }
}

bool Engine::InFrame() const { return world_->InFrame(); }

int Engine::AddStageHook(Stage stage, std::function<void()> hook) {
    return world_->AddHook(stage, std::move(hook));
}

void Engine::RemoveStageHook(int token) { world_->RemoveHook(token); }

void Engine::SetStageHook(Stage stage, std::function<void()> hook) {
    world_->ClearHooks(stage);
    world_->AddHook(stage, std::move(hook));
}

void Engine::Reset() {
    if (world_->InFrame()) {
        throw std::logic_error("Engine::Reset was called during a frame; reset between frames");
    }
    world_->DestroyAll();
    world_ = std::make_unique<detail::World>();
    detail::World::SetCurrent(world_.get());
    detail::ResetTime();
    DebugLines::Clear();
}

}  // namespace platform
