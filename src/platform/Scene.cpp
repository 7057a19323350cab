/*
 * Forwards scene-level calls to the current detail::World, handing each lookup the public name of
 * the calling function. Plain objects and templates come from one World call, told apart by its
 * last argument. The destroy functions turn a pointer into a reference, so null stops here.
 */
#include "platform/Scene.h"

#include "platform/detail/World.h"

namespace platform {

SceneObject* CreateObject(std::string name, Transform* parent) {
    return detail::World::Current("platform::CreateObject").CreateObject(std::move(name), parent, false);
}

SceneObject* CreateTemplate(std::string name) {
    // A template gets no parent, which makes it a root; true is the template flag.
    return detail::World::Current("platform::CreateTemplate").CreateObject(std::move(name), nullptr, true);
}

SceneObject* Instantiate(const SceneObject& source, Transform* parent) {
    return detail::World::Current("platform::Instantiate").Instantiate(source, parent);
}

void Destroy(SceneObject* object) {
    // Null is tested before the world is looked up, so for null World::Current isn't called at
    // all.
    if (object != nullptr) {
        detail::World::Current("platform::Destroy").Destroy(*object);
    }
}

void Destroy(Component* component) {
    if (component != nullptr) {
        detail::World::Current("platform::Destroy").Destroy(*component);
    }
}

void DestroyImmediate(SceneObject* object) {
    if (object != nullptr) {
        detail::World::Current("platform::DestroyImmediate").DestroyImmediate(*object);
    }
}

void DestroyImmediate(Component* component) {
    if (component != nullptr) {
        detail::World::Current("platform::DestroyImmediate").DestroyImmediate(*component);
    }
}

std::vector<SceneObject*> AllObjects(bool includeTemplates) {
    return detail::World::Current("platform::AllObjects").AllObjects(includeTemplates);
}

}  // namespace platform
