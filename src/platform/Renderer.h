#pragma once

// The base of every component that draws: mesh renderers, skinned mesh renderers, and
// later particle renderers.
//
// A renderer records what to draw (materials, per-renderer parameter overrides) and where
// (its object's transform); the renderer backend reads that from the list of live renderers
// (platform::Renderers()) and skips those that are disabled or whose object is inactive in
// the hierarchy (templates included). Nothing here talks to a graphics API.
//
// Materials are shared: SetSharedMaterial points this renderer at a material that many
// renderers use. Per-renderer colours go through SetPropertyBlock, which copies the block's
// values, so one scratch block can colour a thousand leaves one after the other.
//
// A part that changes a renderer's overrides on every step can feed them instead
// (SetPropertyFeed): it only notes that it has new values, and every read of the renderer's
// block (and every write through the renderer) first has it write them. A grown plant
// recolours over a thousand leaves a step and is drawn at most once a frame, or never when it
// grows headless. So a read of the block may write it first: main thread only, like the scene.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/Component.h"
#include "platform/Material.h"
#include "platform/MaterialPropertyBlock.h"
#include "platform/math/Geometry.h"

namespace platform {

class Renderer;

// What feeds a renderer's overrides (see SetPropertyFeed). One feed may feed many renderers.
class PropertyFeed {
public:
    // Writes what the feed has for `renderer` into `block`, that renderer's own overrides.
    virtual void WriteProperties(const Renderer& renderer, MaterialPropertyBlock& block) = 0;
    // Bumped by the feed whenever it has values its renderers have not been given.
    uint32_t changes = 0;

protected:
    PropertyFeed() = default;
    // A copy (a clone's) feeds none of the original's renderers.
    PropertyFeed(const PropertyFeed& other) : changes(other.changes) {}
    PropertyFeed& operator=(const PropertyFeed& other) {
        changes = other.changes;
        return *this;
    }
    ~PropertyFeed() = default;

    bool feedsRenderers = false;  // the owner's note that it has set itself on renderers
};

// A renderer's shared materials, in the engine's block pool (platform/detail/BlockPool.h) so a
// clone's copy comes off the heap; reads like a std::vector and copies into one.
class MaterialList
    : public std::vector<std::shared_ptr<Material>, detail::PoolAllocator<std::shared_ptr<Material>>> {
public:
    using std::vector<std::shared_ptr<Material>, detail::PoolAllocator<std::shared_ptr<Material>>>::vector;
    operator std::vector<std::shared_ptr<Material>>() const {
        return std::vector<std::shared_ptr<Material>>(begin(), end());
    }
};

namespace detail {
// Room in the list behind platform::Renderers() for the renderers CloneExtrasRoom counted
// since the last call.
void ReserveRendererRoom();
}  // namespace detail

class Renderer : public Component {
public:
    ~Renderer() override;

    // The first material; nullptr if none.
    std::shared_ptr<Material> SharedMaterial() const;
    // Makes `material` the first material (the only one if there was none).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // One material per sub-mesh; the backend draws the whole mesh with the first for now.
    const MaterialList& SharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // This renderer's own material: the first time, a copy of the shared material (or a new
    // default material) replaces it, so changes made through it touch this renderer alone.
    // Use property blocks for per-object colours instead where possible.
    std::shared_ptr<Material> GetMaterial();

    // Copies the block's values into this renderer: later changes to the block do not show
    // here until it is applied again. An empty block removes the overrides.
    // Copy-assignment reuses the vectors' room: no allocation once a renderer has seen a
    // block of this size, and only the values are written when it holds the same parameters.
    void SetPropertyBlock(const MaterialPropertyBlock& block) {
        PullFeed();
        propertyBlock_ = block;
    }
    // This renderer's own overrides, to change a value in place: what a part that sets the
    // same few parameters on every step uses once it has applied a block.
    MaterialPropertyBlock& EditPropertyBlock() {
        PullFeed();
        return propertyBlock_;
    }
    // Copies this renderer's overrides into `block` (empty when none were applied).
    void GetPropertyBlock(MaterialPropertyBlock& block) const;
    // For the renderer backend: the overrides, read in place.
    const MaterialPropertyBlock& PropertyBlock() const {
        PullFeed();
        return propertyBlock_;
    }
    bool HasPropertyBlock() const { return !PropertyBlock().IsEmpty(); }

    // From now on `feed` writes this renderer's overrides whenever it has new ones and they are
    // read; `owner` is the component that holds the feed, so a feed whose owner is gone is
    // dropped, never called. Whatever the previous feed had is written first. Only this
    // renderer's own block is fed: a clone starts with the values and no feed.
    void SetPropertyFeed(PropertyFeed& feed, const Component& owner);
    // Writes what the feed has and stops it; the block keeps the values.
    void ClearPropertyFeed();
    bool IsFedBy(const PropertyFeed* feed) const { return feed != nullptr && feed_ == feed; }
    // Some feed was set and not cleared (it may have been dropped since, unread).
    bool HasPropertyFeed() const { return feed_ != nullptr; }

    // The axis-aligned world box around what this renderer draws. A renderer with nothing to
    // draw gives a box of size 0 at its object's position.
    platform::Bounds Bounds() const;
    // Drawn by some camera: active and enabled, has something to draw, and its bounds lie at
    // least partly inside the view of an active and enabled camera.
    bool IsVisible() const;

    // Has a mesh (or other geometry) to draw.
    virtual bool HasGeometry() const = 0;
    // The box around what this renderer draws, in its object's local space.
    virtual platform::Bounds LocalBounds() const = 0;

protected:
    Renderer();
    Renderer(const Renderer& other);
    // A clone's copy of the material list, and its place in platform::Renderers().
    void CloneExtrasRoom(detail::BlockTally& tally, size_t count) const override;

private:
    // Has the feed write what it has not given yet.
    void PullFeed() const {
        if (feed_ != nullptr) {
            WriteFeed();
        }
    }
    void WriteFeed() const;

    MaterialList materials_;                       // shared, set by the scene or the game
    mutable MaterialPropertyBlock propertyBlock_;  // own copy of the last block applied, fed
    mutable PropertyFeed* feed_ = nullptr;         // SetPropertyFeed; dropped once its owner is gone
    Handle feedOwner_{};                           // the component holding feed_
    mutable uint32_t feedSeen_ = 0;                // feed_->changes when it last wrote
    bool ownsMaterial_ = false;                    // GetMaterial made materials_[0] ours
    size_t registryIndex_ = 0;                     // own place in platform::Renderers()
};

// Every renderer that exists, in no particular order, for the renderer backend. Valid until
// the next renderer is made or destroyed.
std::span<Renderer* const> Renderers();

// The box around `bounds` (given in the space of `localToWorld`) in world space.
platform::Bounds TransformBounds(const platform::Bounds& bounds, const Matrix4x4& localToWorld);

}  // namespace platform
