#pragma once

// The scenes of the build: named builders in build order.
//
//     platform::Scenes::Register("Main", BuildMainScene);
//     platform::Scenes::Load("Main");
//
// A builder makes and wires the whole scene (objects, templates, components, Refs); no
// call-ins run while it does. Loading then runs OnCreated and OnBecameActive on every
// component of an object active in the hierarchy, object by object in creation order, and
// the next frame starts with their OnBeforeFirstFrame.
//
// Load during a frame replaces the scene at the end of that frame: every object is destroyed
// with its call-ins, delayed calls and routines are dropped, then the builder runs. Load
// outside a frame (before the first Step, in a test) does all of that at once.
//
// The registry belongs to the engine: a new platform::Engine starts with none registered.

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class Scenes {
public:
    // Appends a scene to the build. A name registered twice: std::invalid_argument.
    static void Register(std::string name, std::function<void()> builder);
    // Unknown name: std::invalid_argument; index out of range: std::out_of_range.
    static void Load(std::string_view name);
    static void Load(int index);
    // The active scene; "" and -1 before any load.
    static const std::string& ActiveName();
    static int ActiveIndex();
    // Scenes registered.
    static int Count();
    // The name of the scene at build index `index`; out of range: std::out_of_range.
    static const std::string& NameAt(int index);
};

}  // namespace platform
