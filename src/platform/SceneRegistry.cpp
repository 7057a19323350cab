/*
 * Keeps the world's scene list and turns names and build indices into load requests. A scene's
 * build index is its position in that list, so Register only appends. Both Load overloads check
 * their argument and end in World::RequestLoad with an index. The class holds no state of its own:
 * each call looks the world up again.
 */
#include "platform/SceneRegistry.h"

#include <stdexcept>

#include "platform/detail/World.h"

namespace platform {
namespace {

detail::World& TheWorld(const char* caller) { return detail::World::Current(caller); }

// Used for error text. The separator carries the next name's opening quote, so Main and Menu give
// 'Main', 'Menu'.
std::string RegisteredNames(const std::vector<detail::World::SceneEntry>& scenes) {
    std::string names;
    for (const auto& scene : scenes) {
        names += names.empty() ? "'" : ", '";
        names += scene.name + "'";
    }
    return names.empty() ? "none" : names;
}

}  // namespace

void Scenes::Register(std::string name, std::function<void()> builder) {
    auto& scenes = TheWorld("platform::Scenes::Register").SceneList();
    for (const auto& scene : scenes) {
        if (scene.name == name) {
            throw std::invalid_argument("Scenes::Register: a scene named '" + name +
                                        "' is already registered");
        }
    }
    // Both checks throw before the append, so a refused scene leaves the list unchanged.
    if (!builder) {
        throw std::invalid_argument("Scenes::Register: the scene '" + name + "' has no builder");
    }
    scenes.push_back({std::move(name), std::move(builder)});
}

void Scenes::Load(std::string_view name) {
    detail::World& world = TheWorld("platform::Scenes::Load");
    const auto& scenes = world.SceneList();
    // Register keeps names unique, so the first match is the only one.
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i].name == name) {
            world.RequestLoad(static_cast<int>(i));
            return;
        }
    }
    throw std::invalid_argument("Scenes::Load: no scene named '" + std::string(name) +
                                "' is registered (registered: " + RegisteredNames(scenes) + ")");
}

void Scenes::Load(int index) {
    detail::World& world = TheWorld("platform::Scenes::Load");
    if (index < 0 || index >= static_cast<int>(world.SceneList().size())) {
        throw std::out_of_range("Scenes::Load: no scene at build index " + std::to_string(index) + " (" +
                                std::to_string(world.SceneList().size()) + " registered)");
    }
    world.RequestLoad(index);
}

const std::string& Scenes::ActiveName() {
    // Static because a reference is returned: it has to outlive the call.
    static const std::string none;
    detail::World& world = TheWorld("platform::Scenes::ActiveName");
    const int active = world.ActiveScene();
    // The reference points into the scene list, and a Register that grows the list can invalidate
    // it; copy the name to keep it.
    return active < 0 ? none : world.SceneList()[static_cast<size_t>(active)].name;
}

int Scenes::ActiveIndex() { return TheWorld("platform::Scenes::ActiveIndex").ActiveScene(); }

int Scenes::Count() { return static_cast<int>(TheWorld("platform::Scenes::Count").SceneList().size()); }

const std::string& Scenes::NameAt(int index) {
    const auto& scenes = TheWorld("platform::Scenes::NameAt").SceneList();
    // With 2 scenes, 0 and 1 pass while -1 and 2 throw. Negatives must be caught before the cast
    // to size_t.
    if (index < 0 || index >= static_cast<int>(scenes.size())) {
        throw std::out_of_range("Scenes::NameAt: no scene at build index " + std::to_string(index));
    }
    return scenes[static_cast<size_t>(index)].name;
}

}  // namespace platform
