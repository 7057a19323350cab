/*
 * Holds an object's own state and reports changes to the world. The handle is acquired on
 * construction and released after the components are gone. A changed active flag or a new
 * component is stored here first, then passed to the world, which works out the consequences.
 * Paths and template status are found by walking up the parents on each call.
 */
#include "platform/SceneObject.h"

#include "platform/detail/RefTracking.h"
#include "platform/detail/World.h"

namespace platform {

SceneObject::SceneObject(std::string name)
    : name_(std::move(name)),
      transform_(*this),
      handle_(detail::AcquireHandle(this, detail::SlotKind::Object)) {}

SceneObject::~SceneObject() {
    components_.clear();  // components go first: they may still look at their object
    detail::ReleaseHandle(handle_);
}

// Grows from the leaf upwards: "Leaf", then "Child/Leaf", then "Root/Child/Leaf".
std::string SceneObject::Path() const {
    std::string path = name_;
    for (const Transform* t = transform_.Parent(); t != nullptr; t = t->Parent()) {
        path.insert(0, "/");
        path.insert(0, t->Object().name_);
    }
    return path;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    detail::World::Current("SceneObject::SetActive").ActivityMayHaveChanged(*this);
}

bool SceneObject::IsTemplate() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->Parent()) {
        if (t->Object().isTemplateRoot_) {
            return true;
        }
    }
    return false;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    detail::SetConstructingComponent({});
    // Taken before the move below empties the pointer. The object and transform links must be set
    // before ComponentAttached, since OnCreated may run before AddComponent returns.
    Component& attached = *component;
    attached.object_ = this;
    attached.transform_ = &transform_;
    attached.classIndex_ = attached.ClassIndex();
    components_.push_back(std::move(component));
    detail::World::Current("SceneObject::AddComponent").ComponentAttached(attached);
}

}  // namespace platform
