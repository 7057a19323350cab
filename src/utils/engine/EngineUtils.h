#pragma once

// Helpers over the engine's scene graph and rendering objects: subtree walks, layers, static
// flags, components by type, keyboard/gamepad navigation lists, frustum planes without
// allocating, a 3D lookup texture, curve copies, and a scroll-view scope for the debug GUI.
// Main thread only, like the scene.

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/math/Curve.h"
#include "platform/math/Geometry.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"
#include "utils/engine/Texture2D.h"
#include "utils/engine/Texture3D.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace Quarnwell::Utils {

// A control that keyboard and gamepad navigation moves between: a `navigation` setting with
// an explicit mode and the four neighbours to select (none = nullptr).
template <class T>
concept SelectableControl = requires(T& control, T* other) {
    control.navigation.mode = decltype(control.navigation.mode)::Explicit;
    control.navigation.selectOnUp = other;
    control.navigation.selectOnDown = other;
    control.navigation.selectOnLeft = other;
    control.navigation.selectOnRight = other;
};

class EngineUtils {
public:
    // A scope around the content of a scroll view of the debug GUI. Construction begins the
    // view and writes its scroll position back through the reference; Dispose() (or the end
    // of the scope) ends it. Setting the referenced position moves the view.
    class ResourcefullScrollView {
    public:
        struct LayoutOption {
            enum class Kind { Width, Height, ExpandWidth, ExpandHeight };
            Kind kind;
            float value;  // pixels for Width/Height; 1 or 0 for the Expand kinds

            static LayoutOption Width(float pixels) { return {Kind::Width, pixels}; }
            static LayoutOption Height(float pixels) { return {Kind::Height, pixels}; }
            static LayoutOption ExpandWidth(bool expand) { return {Kind::ExpandWidth, expand ? 1.0f : 0.0f}; }
            static LayoutOption ExpandHeight(bool expand) {
                return {Kind::ExpandHeight, expand ? 1.0f : 0.0f};
            }
        };

        // Without options the view expands in height (and fills the width).
        explicit ResourcefullScrollView(platform::Vector2& scrollPosition, bool alwaysShowHorizontal = false,
                                        bool alwaysShowVertical = false,
                                        std::optional<std::vector<LayoutOption>> options = std::nullopt);
        ResourcefullScrollView(const ResourcefullScrollView&) = delete;
        ResourcefullScrollView& operator=(const ResourcefullScrollView&) = delete;
        // Ends the scroll view; later calls do nothing (the GUI allows one end per begin).
        void Dispose();
        ~ResourcefullScrollView();

    private:
        bool open_ = true;  // begun and not yet ended
    };

    // --- Scene graph ---

    // Every object of the loaded scene on `layer` (templates excluded).
    static std::vector<platform::SceneObject*> FindObjectsOnLayer(int layer);
    // The static flag of every descendant (not of `transform` itself), depth first.
    static void SetAllChildrenStatic(platform::Transform& transform);
    static void SetAllChildrenNonStatic(platform::Transform& transform);
    // The layer of every descendant (not of `transform` itself), depth first.
    static void SetAllChildrenToLayer(platform::Transform& transform, int layer);
    // The layer of the object itself, then of all descendants.
    static void SetObjectAndAllChildrenToLayer(platform::Transform& transform, int layer);
    // go followed by all its descendants, pre-order.
    static std::vector<platform::SceneObject*> GetAllChildren(platform::SceneObject& go);

    // --- Components and materials ---

    // The shared materials of the mesh renderers on active objects of the subtree.
    static std::unordered_set<std::shared_ptr<platform::Material>> GetMaterialsInSubtree(
        const platform::SceneObject& tree);

    // For each renderer of the subtree whose shared material is `needle`, the T on the
    // renderer's object if it has one; in subtree order.
    template <class T>
    static std::vector<T*> FindComponentsByMaterial(const platform::SceneObject& tree,
                                                    const platform::Material* needle,
                                                    bool includeInactive = false) {
        std::vector<T*> found;
        for (platform::Renderer* renderer :
             tree.GetComponentsInChildren<platform::Renderer>(includeInactive)) {
            if (renderer->SharedMaterial().get() != needle) continue;
            if (T* component = renderer->Object().template GetComponent<T>()) found.push_back(component);
        }
        return found;
    }

    // The subtree search's T's (the object and its active descendants), followed once more by
    // the object's own T if it has one: the object's own component is listed twice.
    template <class T>
    static std::vector<T*> GetComponentsInObjectAndChildren(const platform::SceneObject& obj) {
        std::vector<T*> found = obj.GetComponentsInChildren<T>();
        if (T* own = obj.GetComponent<T>()) found.push_back(own);
        return found;
    }

    // The T of the nearest ancestor that has one; the object itself is not examined.
    template <class T>
    static T* FindComponentInParents(const platform::SceneObject& obj) {
        for (const platform::Transform* t = obj.GetTransform().Parent(); t != nullptr; t = t->Parent()) {
            if (T* found = t->Object().template GetComponent<T>()) return found;
        }
        return nullptr;
    }
    template <class T>
    static T* FindComponentInParents(const platform::Component& component) {
        return FindComponentInParents<T>(component.Object());
    }

    // The object's T, added first when it has none.
    template <class T>
    static T* GetOrAddComponent(platform::SceneObject& child) {
        if (T* existing = child.GetComponent<T>()) return existing;
        return child.AddComponent<T>();
    }
    template <class T>
    static T* GetOrAddComponent(const platform::Component& child) {
        return GetOrAddComponent<T>(child.Object());
    }

    // GetOrAddComponent<T> on the object and every descendant that has a mesh (a mesh renderer).
    template <class T>
    static void AddComponentToAllMeshes(platform::Transform& transform) {
        if (transform.Object().GetComponent<platform::MeshRenderer>() != nullptr) {
            GetOrAddComponent<T>(transform.Object());
        }
        for (platform::Transform* child : ChildrenSnapshot(transform)) AddComponentToAllMeshes<T>(*child);
    }

    // --- UI events and navigation ---

    // Calls functor(handler, eventData) for every active and enabled handler of kind T on
    // target, then on its descendants, pre-order.
    template <class T, class EventData, class Functor>
    static void ExecuteSelfAndChilds(platform::SceneObject& target, EventData& eventData, Functor functor) {
        ExecuteOn<T>(target, eventData, functor);
        ExecuteChilds<T>(target, eventData, functor);
    }
    // The same for the descendants only.
    template <class T, class EventData, class Functor>
    static void ExecuteChilds(platform::SceneObject& target, EventData& eventData, Functor functor) {
        for (platform::Transform* child : ChildrenSnapshot(target.GetTransform())) {
            ExecuteSelfAndChilds<T>(child->Object(), eventData, functor);
        }
    }

    // Links the controls for up/down navigation: up selects the previous, down the next,
    // wrapping around at both ends; left and right select nothing.
    template <SelectableControl T>
    static void MakeVerticalSelectableList(const std::vector<T*>& buttons) {
        LinkSelectables(buttons, true);
    }
    // The same for the controls in parent's subtree, in subtree order.
    template <SelectableControl T>
    static void MakeVerticalSelectableList(const platform::Transform& parent, bool includeInactive) {
        LinkSelectables(parent.Object().GetComponentsInChildren<T>(includeInactive), true);
    }
    // Left selects the previous, right the next; up and down select nothing.
    template <SelectableControl T>
    static void MakeHorizontalSelectableList(const std::vector<T*>& buttons) {
        LinkSelectables(buttons, false);
    }
    template <SelectableControl T>
    static void MakeHorizontalSelectableList(const platform::Transform& parent, bool includeInactive) {
        LinkSelectables(parent.Object().GetComponentsInChildren<T>(includeInactive), false);
    }

    // --- Rendering ---

    // A cube of h x h x h texels from a strip h texels high and h * h wide (h slices side by
    // side), texel for texel in order; ARGB32, no mipmaps, bilinear, clamped, uploaded.
    static Engine::Texture3D Cook3DTexture(const Engine::Texture2D& sourceTexture);
    // The six planes of the view volume of worldToProjectionMatrix, written into `planes`
    // without allocating: left, right, bottom, top, near, far, unit normals pointing inwards,
    // a point p inside when Dot(normal, p) + distance >= 0.
    static void NonGarbageCalculateFrustumPlanes(const platform::Matrix4x4& worldToProjectionMatrix,
                                                 std::array<platform::Plane, 6>& planes);
    // The same for camera: projection x world-to-camera.
    static void NonGarbageCalculateFrustumPlanes(const platform::Camera& camera,
                                                 std::array<platform::Plane, 6>& planes);
    // A new curve with a copy of the keys and the same wrap modes.
    static platform::Curve Clone(const platform::Curve& curve);

    // Milliseconds since 1970-01-01 00:00, truncated towards zero; the time zone is ignored.
    template <class Duration>
    static int64_t TotalMilliseconds(std::chrono::local_time<Duration> time) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    }
    template <class Duration>
    static int64_t TotalMilliseconds(std::chrono::sys_time<Duration> time) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    }

private:
    using PlaneExtraction = void (*)(std::array<platform::Plane, 6>&, const platform::Matrix4x4&);
    // The plane extraction, bound on the first NonGarbageCalculateFrustumPlanes; none before.
    static PlaneExtraction calculateFrustumPlanesImp;

    // A copy of the child list, so that a callee may reparent or add children safely.
    static std::vector<platform::Transform*> ChildrenSnapshot(const platform::Transform& transform) {
        return transform.Children();
    }

    template <class T, class EventData, class Functor>
    static void ExecuteOn(platform::SceneObject& target, EventData& eventData, Functor& functor) {
        for (T* handler : target.GetComponents<T>()) {
            const auto* component = dynamic_cast<const platform::Component*>(handler);
            if (component != nullptr && !component->IsActiveAndEnabled()) continue;
            functor(handler, eventData);
        }
    }

    template <class T>
    static void LinkSelectables(const std::vector<T*>& controls, bool vertical) {
        const size_t n = controls.size();
        for (size_t i = 0; i < n; ++i) {
            T* previous = controls[(i + n - 1) % n];
            T* next = controls[(i + 1) % n];
            auto& navigation = controls[i]->navigation;
            navigation.mode = decltype(navigation.mode)::Explicit;
            navigation.selectOnUp = vertical ? previous : nullptr;
            navigation.selectOnDown = vertical ? next : nullptr;
            navigation.selectOnLeft = vertical ? nullptr : previous;
            navigation.selectOnRight = vertical ? nullptr : next;
        }
    }
};

}  // namespace Quarnwell::Utils
