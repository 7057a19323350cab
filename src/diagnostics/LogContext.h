#pragma once

#include <cstddef>

namespace platform {
class SceneObject;
class Component;
}  // namespace platform

namespace Quarnwell::DebugUtils {

// The scene object or component a log record or a check is about. The records do not show it
// yet; call sites pass it so that a future console forwarding can select the object.
// Forward declarations keep the log free of the engine.
class LogContext {
public:
    LogContext() = default;
    LogContext(std::nullptr_t) {}
    LogContext(const platform::SceneObject* object) : object_(object) {}
    LogContext(const platform::Component* component) : component_(component) {}

    const platform::SceneObject* Object() const { return object_; }
    const platform::Component* GetComponent() const { return component_; }

private:
    // The scene object concerned, or nullptr.
    const platform::SceneObject* object_ = nullptr;
    // The component concerned, or nullptr.
    const platform::Component* component_ = nullptr;
};

}  // namespace Quarnwell::DebugUtils
