/*
 * Maps property names to functions that find, read and write one float on a scene object, kept in
 * a single sorted table. The table fills itself with the built-in properties on the first call
 * that reaches it, whether that call adds, looks up or lists. Built-ins go through the same
 * registration path as a caller's own properties, so both end up as the same kind of entry.
 */
#include "platform/anim/AnimatedProperty.h"

#include <algorithm>
#include <map>

#include "platform/Light.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"

namespace platform {
namespace {

using Table = std::map<std::string, AnimatedProperty, std::less<>>;

// One line per animatable property of the engine's own classes, the UI's among them
// ("CanvasGroup.alpha", "Image.color.a").
void RegisterBuiltInAnimatedProperties() {
    using V = Vector3;
    // Splits one whole-vector getter and setter into three float properties:
    // "Transform.localScale" with i = 1 becomes "Transform.localScale.y". get, set and i are
    // captured by value because the stored functions outlive this call.
    auto axis = [](const char* prefix, V (Transform::*get)() const, void (Transform::*set)(V)) {
        static constexpr const char* kAxes[] = {"x", "y", "z"};
        for (int i = 0; i < 3; ++i) {
            RegisterAnimatedProperty<Transform>(
                std::string(prefix) + "." + kAxes[i], [get, i](const Transform& t) { return (t.*get)()[i]; },
                [get, set, i](Transform& t, float value) {
                    // The setter takes a whole vector, so the current one is read first and just
                    // component i is replaced.
                    V v = (t.*get)();
                    v[i] = value;
                    (t.*set)(v);
                });
        }
    };
    axis("Transform.localPosition", &Transform::LocalPosition, &Transform::SetLocalPosition);
    axis("Transform.localScale", &Transform::LocalScale, &Transform::SetLocalScale);
    axis("Transform.localEulerAngles", &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles);
    RegisterAnimatedProperty<Light>("Light.intensity", &Light::intensity);
    RegisterAnimatedProperty<CanvasGroup>(
        "CanvasGroup.alpha", [](const CanvasGroup& g) { return g.Alpha(); },
        [](CanvasGroup& g, float alpha) { g.SetAlpha(alpha); });
    // An image's colour, channel by channel: a clip that animates only alpha leaves the tint.
    static constexpr std::pair<const char*, float Color::*> kChannels[] = {
        {"r", &Color::r}, {"g", &Color::g}, {"b", &Color::b}, {"a", &Color::a}};
    for (const auto& channel : kChannels) {
        float Color::*member = channel.second;
        RegisterAnimatedProperty<UiImage>(
            std::string("Image.color.") + channel.first,
            [member](const UiImage& image) { return image.Color().*member; },
            [member](UiImage& image, float value) {
                Color color = image.Color();
                color.*member = value;
                image.SetColor(color);
            });
    }
}

Table& Registry() {
    static Table table;
    static bool builtInsAdded = false;  // set first: adding them comes back here
    if (!builtInsAdded) {
        builtInsAdded = true;
        RegisterBuiltInAnimatedProperties();
    }
    return table;
}

}  // namespace

namespace detail {
// Cuts at the first dot, so "Transform.localScale.x" gives "Transform". Without a dot, find
// returns npos and the whole name comes back.
std::string ClassNameOf(std::string_view propertyName) {
    return std::string(propertyName.substr(0, propertyName.find('.')));
}
}  // namespace detail

void AddAnimatedProperty(AnimatedProperty property) {
    // The stored entry keeps its own name, so the key needs a separate copy. Registry() adds the
    // built-ins before this insert, so a caller's property under a built-in name replaces it and
    // is not overwritten later.
    std::string name = property.name;
    Registry().insert_or_assign(std::move(name), std::move(property));
}

const AnimatedProperty* FindAnimatedProperty(std::string_view name) {
    // The result points into a map node: later additions leave it valid, and registering the same
    // name again changes the entry it points to.
    const Table& table = Registry();
    auto found = table.find(name);
    return found == table.end() ? nullptr : &found->second;
}

std::vector<std::string> AnimatedPropertyNames() {
    std::vector<std::string> names;
    for (const auto& [name, property] : Registry()) names.push_back(name);
    return names;
}

}  // namespace platform
