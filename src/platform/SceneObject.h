#pragma once

// A scene object: name, active flag, layer, static flag, a transform, and components.
//
// "Active in the hierarchy" = it and all its ancestors are active, and it is not part of a
// template. Objects are made by platform::CreateObject / CreateTemplate / Instantiate
// (platform/Scene.h) and owned by the engine's world; hold a Ref<SceneObject> to keep one
// across frames.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Transform.h"
#include "platform/detail/BlockPool.h"

namespace platform {

namespace detail {
class World;
}

class SceneObject {
public:
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // Scene objects live in the engine's block pool (platform/detail/BlockPool.h).
    static void* operator new(size_t bytes) { return detail::AllocateBlock(bytes); }
    static void operator delete(void* object, size_t bytes) noexcept { detail::FreeBlock(object, bytes); }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // "Root/Child/Leaf": the names from the root down.
    std::string Path() const;

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Runs OnBecameActive / OnBecameInactive (and OnCreated on the first activation) on the
    // components of every object whose activity in the hierarchy changes.
    void SetActive(bool active);

    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    bool IsStatic() const { return isStatic_; }
    void SetStatic(bool isStatic) { isStatic_ = isStatic; }
    // Part of a template tree: outside the active hierarchy, never gets call-ins.
    bool IsTemplate() const;
    // platform::Destroy was called on it; it goes at the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Handle GetHandle() const { return handle_; }

    // Makes a T from `args` and attaches it. On an object active in the hierarchy its
    // OnCreated and OnBecameActive run before this returns (during a scene build: after it).
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must be a component");
        static_assert(std::is_same_v<typename T::ComponentClass, T>,
                      "AddComponent<T>: derive T from platform::ComponentOf<T, Base>, not from another "
                      "component directly, so that T clones as itself and ticks by its own overrides");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* added = component.get();
        Attach(std::move(component));
        return added;
    }

    // The first component of type T (or derived from it), or nullptr. Found by the class
    // index table (platform::ComponentAs), not a dynamic_cast per component.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* match = ComponentAs<T>(component.get())) {
                return match;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        CollectComponents(found);
        return found;
    }

    // The first T on this object or below it, depth first in child order. Objects inactive in
    // the hierarchy are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_) {
            if (T* own = GetComponent<T>()) {
                return own;
            }
        }
        for (const Transform* child : transform_.Children()) {
            if (T* found = child->Object().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectComponentsInChildren(found, includeInactive);
        return found;
    }

    // The first T on this object or one of its ancestors, or nullptr.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t != nullptr; t = t->Parent()) {
            if (T* found = t->Object().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    size_t ComponentCount() const { return components_.size(); }
    Component& GetComponentAt(size_t index) const { return *components_.at(index); }

private:
    friend class detail::World;
    friend class Transform;

    explicit SceneObject(std::string name);
    void Attach(std::unique_ptr<Component> component);

    template <class T>
    void CollectComponents(std::vector<T*>& found) const {
        for (const auto& component : components_) {
            if (auto* match = ComponentAs<T>(component.get())) {
                found.push_back(match);
            }
        }
    }

    template <class T>
    void CollectComponentsInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (includeInactive || activeInHierarchy_) {
            CollectComponents(found);
        }
        for (const Transform* child : transform_.Children()) {
            child->Object().CollectComponentsInChildren(found, includeInactive);
        }
    }

    std::string name_;     // shown in paths and error messages
    Transform transform_;  // always present, cannot be removed
    // In the order they were added; the list lives in the block pool, like the object.
    std::vector<std::unique_ptr<Component>, detail::PoolAllocator<std::unique_ptr<Component>>> components_;
    Handle handle_;                   // own slot; refs to it hold this
    uint64_t creationIndex_ = 0;      // world-wide creation order
    int layer_ = 0;                   // free for the game (render layers)
    bool activeSelf_ = true;          // own flag, set by SetActive
    bool activeInHierarchy_ = false;  // cached: self and ancestors, not template
    bool isTemplateRoot_ = false;     // made by CreateTemplate
    bool isStatic_ = false;           // free for the game
    bool destroyRequested_ = false;   // platform::Destroy called
};

}  // namespace platform
