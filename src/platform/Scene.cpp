/*
 * Passes the free scene functions on to the current world, giving each lookup the name of the
 * calling function. CloneReserve works in two stages: Add and AddChildren only count, then Reserve
 * asks the block pool, the world, the handles and the renderer for that room. Counting has to come
 * first, as later additions reserve nothing by themselves.
 */
#include "platform/Scene.h"

#include <algorithm>

#include "platform/Renderer.h"
#include "platform/detail/World.h"

namespace platform {

SceneObject* CreateObject(std::string name, Transform* parent) {
    return detail::World::Current("platform::CreateObject").CreateObject(std::move(name), parent, false);
}

SceneObject* CreateTemplate(std::string name) {
    return detail::World::Current("platform::CreateTemplate").CreateObject(std::move(name), nullptr, true);
}

CloneReserve& CloneReserve::Add(const SceneObject& source, size_t count) {
    // A count of 0 must not raise largestTree_, which is a maximum over trees and is not scaled by
    // count.
    if (count > 0) largestTree_ = std::max(largestTree_, AddTree(source, count));
    return *this;
}

// Walks the tree depth first and adds `count` copies of each node to the totals, but returns the
// size of a single copy. With count 10, a root with 2 components and one child with 1 component
// adds 20 objects and 30 components and returns 3 + 2 = 5.
size_t CloneReserve::AddTree(const SceneObject& source, size_t count) {
    size_t tree = 1 + source.ComponentCount();
    objects_ += count;
    tally_.Add(sizeof(SceneObject), count);
    tally_.AddList(sizeof(std::unique_ptr<Component>), source.ComponentCount(), count);
    tally_.AddList(sizeof(Transform*), source.GetTransform().ChildCount(), count);
    for (size_t i = 0; i < source.ComponentCount(); ++i) {
        source.GetComponentAt(i).CloneRoom(tally_, count);
        components_ += count;
    }
    for (const Transform* child : source.GetTransform().Children()) {
        tree += AddTree(child->Object(), count);
    }
    return tree;
}

// Counts list room only; the clones put under those parents need their own Add.
CloneReserve& CloneReserve::AddChildren(size_t most, size_t count) {
    // A clone's list starts with room for its own children (perhaps none): every room from one
    // up is counted.
    tally_.AddGrowingList(sizeof(Transform*), 1, most, count);
    return *this;
}

void CloneReserve::Reserve() {
    detail::World& world = detail::World::Current("platform::CloneReserve::Reserve");
    tally_.Reserve();
    world.ReserveForClones(objects_, components_, largestTree_);
    detail::ReserveHandles(objects_ + components_);
    detail::ReserveRendererRoom();
}

SceneObject* Instantiate(const SceneObject& source, Transform* parent) {
    return detail::World::Current("platform::Instantiate").Instantiate(source, parent);
}

void Destroy(SceneObject* object) {
    // Null returns before the world is looked up.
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
