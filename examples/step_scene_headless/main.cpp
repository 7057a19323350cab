// step_scene_headless: the engine layer on its own, no window and no GL.
//
// Shows
//   - a platform::Engine, one scene object and a component of our own (Seedling, derived from
//     platform::ComponentOf<Seedling>) that overrides every call-in and logs it;
//   - a delayed call by name: CallLater("Sprout", 0.25f) reaches the operation the component
//     registered as "Sprout";
//   - a routine: a C++20 coroutine that co_awaits platform::NextFrame and platform::Seconds;
//   - the console as a pluggable sink: every line is printed with the frame it came from;
//   - a destroy requested between frames, which happens at the end of the next frame.
//
// The engine steps at 10 frames per second: during frame N, game time reads N / 10 seconds.
// A delayed call or a Seconds wait runs in the first frame at or past its due time, so
// "Sprout", due at 0.1 + 0.25 = 0.35 s, runs in frame 4.
//
// Run: build/examples/step_scene_headless/step_scene_headless   (no arguments)
// Exit status 0 when the delayed call and the routine both ran.

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/Console.h"
#include "platform/Engine.h"
#include "platform/Operations.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace {

// A seedling that grows a little every frame and sprouts once its delayed call comes.
class Seedling : public platform::ComponentOf<Seedling> {
public:
    // Named operations are what delayed calls (and scene bindings) reach by name.
    static void RegisterOperations() { platform::RegisterOperation<Seedling>("Sprout", &Seedling::Sprout); }

    void OnCreated() override { Log("OnCreated"); }
    void OnBecameActive() override { Log("OnBecameActive"); }
    void OnBeforeFirstFrame() override {
        Log("OnBeforeFirstFrame: sprout in 0.25 s, start the watering routine");
        CallLater("Sprout", 0.25f);
        StartRoutine(Water());
    }
    // Overriding OnFrame / OnAfterFrame is what makes the engine tick this component at all.
    void OnFrame() override {
        height += 0.5f;  // centimetres per frame
        Log("OnFrame: height " + std::to_string(height).substr(0, 4) + " cm");
    }
    void OnAfterFrame() override { Log("OnAfterFrame"); }
    void OnBecameInactive() override { Log("OnBecameInactive"); }
    void OnDestroyed() override { Log("OnDestroyed"); }

    void Sprout() {
        sprouted = true;
        Log("Sprout (the delayed call)");
    }

    // Runs at once up to its first co_await, then resumes after the components' OnFrame.
    platform::Routine Water() {
        Log("Water: started, waiting one frame");
        co_await platform::NextFrame{};
        Log("Water: next frame came, waiting 0.25 s of game time");
        co_await platform::Seconds{0.25f};
        watered = true;
        Log("Water: done");
    }

    float height = 0.0f;    // centimetres; grown by OnFrame
    bool sprouted = false;  // set by the delayed call "Sprout"
    bool watered = false;   // set when the routine Water has finished

private:
    void Log(std::string_view what) const {
        platform::Console::Log(Object().Name() + ": " + std::string(what));
    }
};

// Prints each console line with the frame and the game time it was written at.
void PrintLine(platform::LogKind kind, std::string_view text) {
    std::printf("frame %2lld  t=%.2f s  %-7s %.*s\n", static_cast<long long>(platform::Time::FrameCount()),
                platform::Time::TimeSinceStart(), std::string(platform::ToString(kind)).c_str(),
                static_cast<int>(text.size()), text.data());
}

}  // namespace

int main() {
    // ---- Init ----------------------------------------------------------------------------
    platform::Engine engine;
    platform::Time::SetTargetFrameRate(10);             // 0.1 s per headless frame
    platform::Console::SetStandardErrorEnabled(false);  // our subscriber prints instead
    const int sink = platform::Console::Subscribe(PrintLine);

    // OnCreated and OnBecameActive run inside AddComponent: the object is already active.
    platform::SceneObject* pot = platform::CreateObject("Pot");
    Seedling* seedling = pot->AddComponent<Seedling>();

    // ---- Update --------------------------------------------------------------------------
    // Headless, each Step is one whole frame of 1 / TargetFrameRate seconds.
    for (int frame = 1; frame <= 6; ++frame) {
        engine.Step();
    }
    const bool sprouted = seedling->sprouted;  // read now: the component is about to go
    const bool watered = seedling->watered;
    // Destroy is deferred: the object still plays the next frame and goes at its end.
    platform::Console::Log("main: destroy Pot");
    platform::Destroy(pot);
    engine.Step();

    // ---- Draw ----------------------------------------------------------------------------
    // Nothing to draw headless; summarise instead.
    std::printf("after %lld frames: sprouted %s, watered %s, %zu objects left\n",
                static_cast<long long>(platform::Time::FrameCount()), sprouted ? "yes" : "no",
                watered ? "yes" : "no", platform::AllObjects().size());

    // ---- Shutdown ------------------------------------------------------------------------
    platform::Console::Unsubscribe(sink);
    platform::Console::SetStandardErrorEnabled(true);
    return sprouted && watered ? 0 : 1;
}
