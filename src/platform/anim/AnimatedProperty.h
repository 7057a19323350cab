#pragma once

// Named float properties that animation clips animate ("Transform.localScale.x",
// "CanvasGroup.alpha", "Image.color.a").
//
// Each class lists its animatable properties once, in RegisterBuiltInAnimatedProperties()
// (AnimatedProperty.cpp), one line per property:
//
//     platform::RegisterAnimatedProperty<Light>("Light.intensity", &Light::intensity);
//     platform::RegisterAnimatedProperty<CanvasGroup>(
//         "CanvasGroup.alpha", [](const CanvasGroup& g) { return g.Alpha(); },
//         [](CanvasGroup& g, float v) { g.SetAlpha(v); });
//
// The UI's image is "Image" ("Image.color.r" .. "Image.color.a", one channel each).
//
// The registry is filled before the first clip is loaded, so a clip that names a property
// nobody registered fails at load with the list of known names. Tests register probe
// properties of their own the same way.
//
// On an object, a property of class T lives on the object's first component of type T (or on
// its transform for "Transform.*").

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace platform {

struct AnimatedProperty {
    std::string name;                         // "CanvasGroup.alpha"
    std::string className;                    // what the object needs: "CanvasGroup"
    std::function<void*(SceneObject&)> find;  // the owner on an object, or nullptr
    std::function<float(const void*)> get;    // reads the value from the owner
    std::function<void(void*, float)> set;    // writes it
};

// Adds or replaces the property `property.name`.
void AddAnimatedProperty(AnimatedProperty property);
// The property `name`, or nullptr. The first call registers the built-in ones.
const AnimatedProperty* FindAnimatedProperty(std::string_view name);
// Every registered name, sorted (for "expected one of ..." messages).
std::vector<std::string> AnimatedPropertyNames();

namespace detail {
template <class T>
void* FindPropertyOwner(SceneObject& object) {
    if constexpr (std::is_same_v<T, Transform>) {
        return &object.GetTransform();
    } else {
        return object.GetComponent<T>();
    }
}
// "CanvasGroup" of "CanvasGroup.alpha".
std::string ClassNameOf(std::string_view propertyName);
}  // namespace detail

// A property read and written through two functions (for values behind setters).
template <class T, class Get, class Set>
void RegisterAnimatedProperty(std::string name, Get get, Set set) {
    std::string className = detail::ClassNameOf(name);
    AddAnimatedProperty({std::move(name), std::move(className), &detail::FindPropertyOwner<T>,
                         [get](const void* owner) -> float { return get(*static_cast<const T*>(owner)); },
                         [set](void* owner, float value) { set(*static_cast<T*>(owner), value); }});
}

// A public float field of T.
template <class T>
void RegisterAnimatedProperty(std::string name, float T::*field) {
    RegisterAnimatedProperty<T>(
        std::move(name), [field](const T& owner) { return owner.*field; },
        [field](T& owner, float value) { owner.*field = value; });
}

// A float member of a public field of T (a channel of a colour, an axis of a vector field).
template <class T, class M>
void RegisterAnimatedProperty(std::string name, M T::*field, float M::*member) {
    RegisterAnimatedProperty<T>(
        std::move(name), [field, member](const T& owner) { return (owner.*field).*member; },
        [field, member](T& owner, float value) { (owner.*field).*member = value; });
}

}  // namespace platform
