#include "platform/Renderer.h"

#include <cmath>
#include <iterator>
#include <utility>

#include "platform/Camera.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace platform {
namespace {

// Swap-and-pop keeps adding and removing O(1); each renderer remembers its own index.
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

size_t g_rendererRoom = 0;  // renderers counted by CloneExtrasRoom, not yet reserved

}  // namespace

namespace detail {
void ReserveRendererRoom() {
    Registry().reserve(Registry().size() + g_rendererRoom);
    g_rendererRoom = 0;
}
}  // namespace detail

void Renderer::CloneExtrasRoom(detail::BlockTally& tally, size_t count) const {
    tally.AddList(sizeof(std::shared_ptr<Material>), materials_.size(), count);
    g_rendererRoom += count;
}

Renderer::Renderer() {
    registryIndex_ = Registry().size();
    Registry().push_back(this);
}

Renderer::Renderer(const Renderer& other)
    : Component(other), materials_(other.materials_), propertyBlock_(other.PropertyBlock()) {
    // A clone of a renderer with its own material gets a copy of it, not a share of it.
    if (other.ownsMaterial_ && !materials_.empty() && materials_.front()) {
        materials_.front() = std::make_shared<Material>(*materials_.front());
        ownsMaterial_ = true;
    }
    registryIndex_ = Registry().size();
    Registry().push_back(this);
}

Renderer::~Renderer() {
    std::vector<Renderer*>& registry = Registry();
    Renderer* last = registry.back();
    registry[registryIndex_] = last;
    last->registryIndex_ = registryIndex_;
    registry.pop_back();
}

std::shared_ptr<Material> Renderer::SharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
    } else {
        materials_.front() = std::move(material);
    }
    ownsMaterial_ = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_.assign(std::make_move_iterator(materials.begin()), std::make_move_iterator(materials.end()));
    ownsMaterial_ = false;
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    if (!ownsMaterial_) {
        const std::shared_ptr<Material> shared = SharedMaterial();
        auto own = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>();
        SetSharedMaterial(std::move(own));
        ownsMaterial_ = true;
    }
    return materials_.front();
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const { block = PropertyBlock(); }

void Renderer::SetPropertyFeed(PropertyFeed& feed, const Component& owner) {
    PullFeed();
    feed_ = &feed;
    feedOwner_ = owner.GetHandle();
    feedSeen_ = feed.changes;
}

void Renderer::ClearPropertyFeed() {
    PullFeed();
    feed_ = nullptr;
    feedOwner_ = Handle{};
}

void Renderer::WriteFeed() const {
    // The owner first: a feed destroyed without letting go of this renderer is not touched.
    if (detail::ResolveHandle(feedOwner_, detail::SlotKind::Component) == nullptr) {
        feed_ = nullptr;
        return;
    }
    if (feed_->changes == feedSeen_) {
        return;
    }
    feedSeen_ = feed_->changes;
    feed_->WriteProperties(*this, propertyBlock_);
}

platform::Bounds Renderer::Bounds() const {
    const Transform& transform = GetTransform();
    if (!HasGeometry()) {
        return platform::Bounds{transform.Position(), Vector3{0.0f, 0.0f, 0.0f}};
    }
    return TransformBounds(LocalBounds(), transform.LocalToWorldMatrix());
}

bool Renderer::IsVisible() const {
    if (!IsActiveAndEnabled() || !HasGeometry()) {
        return false;
    }
    const platform::Bounds bounds = Bounds();
    for (const Camera* camera : Cameras()) {
        if (camera->IsActiveAndEnabled() && camera->CanSee(bounds)) {
            return true;
        }
    }
    return false;
}

std::span<Renderer* const> Renderers() { return Registry(); }

platform::Bounds TransformBounds(const platform::Bounds& bounds, const Matrix4x4& m) {
    // The centre moves as a point; each world extent sums the local extents weighted by the
    // absolute rotation-and-scale entries (the box around the turned box).
    const Vector3 c = m.MultiplyPoint3x4(bounds.center);
    const Vector3 e = bounds.extents;
    Vector3 extents{0.0f, 0.0f, 0.0f};
    for (int row = 0; row < 3; ++row) {
        extents[row] = std::fabs(m(row, 0)) * e.x + std::fabs(m(row, 1)) * e.y + std::fabs(m(row, 2)) * e.z;
    }
    return platform::Bounds{c, extents};
}

}  // namespace platform
