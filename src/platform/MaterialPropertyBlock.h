#pragma once

// Per-renderer overrides of material parameters ("_Color", "_AddMul", "_HealthFactor").
//
// The plant owns two blocks and uses them as scratch space: a leaf writes its values into
// the leaf block and applies the block to its own renderer at once; the renderer keeps its
// own copy (Renderer::SetPropertyBlock). So thousands of leaves share one material and no
// leaf owns a material copy.
//
// Parameter names are interned once into small integer ids (PropertyToId); a block stores
// (id, value) pairs in two small lists, the first few of each inside the block itself, so a
// renderer's overrides sit in the renderer. After a name's first use, setting, reading,
// clearing and copying a block into a renderer allocate nothing while a block holds at most
// four colours and four floats.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace platform {

struct ColorProperty {
    int id;       // interned parameter name (MaterialPropertyBlock::PropertyToId)
    Color value;  // the colour the renderer draws with
    friend bool operator==(const ColorProperty&, const ColorProperty&) = default;
};

struct FloatProperty {
    int id;       // interned parameter name
    float value;  // the value the renderer draws with
    friend bool operator==(const FloatProperty&, const FloatProperty&) = default;
};

namespace detail {

// (id, value) pairs in the order first set: up to N inside, all of them on the heap beyond.
template <class Property, size_t N>
class PropertyList {
public:
    PropertyList() = default;
    PropertyList(const PropertyList& other) { *this = other; }
    PropertyList& operator=(const PropertyList& other) {
        if (this == &other) return *this;
        if (other.heap_.empty()) {
            heap_.clear();
            count_ = other.count_;
            local_ = other.local_;  // all N: a fixed-size copy beats a loop over the used ones
        } else {
            count_ = 0;
            heap_ = other.heap_;
        }
        return *this;
    }

    std::span<const Property> View() const {
        return heap_.empty() ? std::span<const Property>(local_.data(), count_)
                             : std::span<const Property>(heap_);
    }
    std::span<Property> View() {
        return heap_.empty() ? std::span<Property>(local_.data(), count_) : std::span<Property>(heap_);
    }
    size_t Size() const { return heap_.empty() ? count_ : heap_.size(); }

    const Property* Find(int id) const {
        if (heap_.empty()) {
            for (size_t i = 0; i < count_; ++i) {
                if (local_[i].id == id) return &local_[i];
            }
            return nullptr;
        }
        for (const Property& property : heap_) {
            if (property.id == id) return &property;
        }
        return nullptr;
    }

    template <class Value>
    void Set(int id, Value value) {
        if (heap_.empty()) {
            for (size_t i = 0; i < count_; ++i) {
                if (local_[i].id == id) {
                    local_[i].value = value;
                    return;
                }
            }
            if (count_ < N) {
                local_[count_++] = Property{id, value};
                return;
            }
            heap_.assign(local_.begin(), local_.begin() + static_cast<std::ptrdiff_t>(count_));
            count_ = 0;
        } else {
            for (Property& property : heap_) {
                if (property.id == id) {
                    property.value = value;
                    return;
                }
            }
        }
        heap_.push_back(Property{id, value});
    }

    void Clear() {
        count_ = 0;
        heap_.clear();
    }

    friend bool operator==(const PropertyList& a, const PropertyList& b) {
        const std::span<const Property> x = a.View(), y = b.View();
        if (x.size() != y.size()) return false;
        for (size_t i = 0; i < x.size(); ++i) {
            if (!(x[i] == y[i])) return false;
        }
        return true;
    }

private:
    std::array<Property, N> local_{};
    size_t count_ = 0;            // used entries of local_ while heap_ is empty
    std::vector<Property> heap_;  // every entry, once there were more than N
};

}  // namespace detail

class MaterialPropertyBlock {
public:
    // The id of a parameter name, the same for the whole process; made on first use.
    // Ids start at 1.
    static int PropertyToId(std::string_view name);
    // The name of an id made by PropertyToId; empty for an unknown id.
    static std::string_view PropertyName(int id);

    void SetColor(std::string_view name, Color value) { SetColor(PropertyToId(name), value); }
    void SetColor(int id, Color value) { colors_.Set(id, value); }
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToId(name), value); }
    void SetFloat(int id, float value) { floats_.Set(id, value); }

    // A parameter that was never set reads as (0, 0, 0, 0) or 0.
    Color GetColor(std::string_view name) const { return GetColor(PropertyToId(name)); }
    Color GetColor(int id) const {
        const ColorProperty* found = colors_.Find(id);
        return found != nullptr ? found->value : Color{0.0f, 0.0f, 0.0f, 0.0f};
    }
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToId(name)); }
    float GetFloat(int id) const {
        const FloatProperty* found = floats_.Find(id);
        return found != nullptr ? found->value : 0.0f;
    }

    bool HasColor(std::string_view name) const { return HasColor(PropertyToId(name)); }
    bool HasColor(int id) const { return colors_.Find(id) != nullptr; }
    bool HasFloat(std::string_view name) const { return HasFloat(PropertyToId(name)); }
    bool HasFloat(int id) const { return floats_.Find(id) != nullptr; }

    // Forgets every value (keeps the room for them).
    void Clear() {
        colors_.Clear();
        floats_.Clear();
    }
    bool IsEmpty() const { return colors_.Size() == 0 && floats_.Size() == 0; }

    // For the renderer backend: every value set, in the order first set.
    std::span<const ColorProperty> Colors() const { return colors_.View(); }
    std::span<const FloatProperty> Floats() const { return floats_.View(); }

    friend bool operator==(const MaterialPropertyBlock&, const MaterialPropertyBlock&) = default;

private:
    detail::PropertyList<ColorProperty, 4> colors_;  // set colours, in the order first set
    detail::PropertyList<FloatProperty, 4> floats_;  // set floats, in the order first set
};

}  // namespace platform
