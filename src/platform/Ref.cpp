#include "platform/Ref.h"

#include "platform/detail/RefTracking.h"
#include "platform/detail/World.h"

namespace platform::detail {
namespace {

thread_local Handle t_constructing;                         // component whose members are being made
thread_local std::vector<RefBase*>* t_cloneRefs = nullptr;  // fix-up list of the clone in progress

}  // namespace

void SetConstructingComponent(Handle component) { t_constructing = component; }
Handle ConstructingComponent() { return t_constructing; }

RefFixupScope::RefFixupScope(std::vector<RefBase*>& refs) : previous_(t_cloneRefs) { t_cloneRefs = &refs; }
RefFixupScope::~RefFixupScope() { t_cloneRefs = previous_; }

void RefBase::Adopt() {
    owner_ = t_constructing;
    if (t_cloneRefs != nullptr) {
        t_cloneRefs->push_back(this);
    }
}

RefBase::RefBase(const RefBase& other) : target_(other.target_), owner_(other.owner_), field_(other.field_) {
    if (t_constructing) {
        owner_ = t_constructing;
    }
    if (t_cloneRefs != nullptr) {
        t_cloneRefs->push_back(this);
    }
}

RefBase::~RefBase() {
    if (t_cloneRefs == nullptr) {
        return;
    }
    std::vector<RefBase*>& refs = *t_cloneRefs;
    for (size_t i = refs.size(); i-- > 0;) {
        if (refs[i] == this) {
            refs.erase(refs.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void RefBase::ThrowMissing() const {
    const auto* owner = static_cast<const Component*>(ResolveHandle(owner_, SlotKind::Component));
    if (owner == nullptr) {
        // A Ref made outside a component's construction (a local, a list filled later): the
        // component whose call-in runs is the one using it.
        if (World* world = World::TryCurrent()) {
            owner = world->CurrentComponent();
        }
    }
    std::string type = owner != nullptr ? std::string(owner->TypeName()) : std::string("(no component)");
    std::string path =
        owner != nullptr && owner->HasObject() ? owner->Object().Path() : std::string("(no object)");
    throw MissingReferenceError(std::move(type), std::move(path), *field_ != '\0' ? field_ : "(unnamed)");
}

}  // namespace platform::detail
