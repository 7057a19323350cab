#pragma once

// Per-renderer overrides of material parameters ("_Color", "_AddMul", "_HealthFactor").
//
// The plant owns two blocks and uses them as scratch space: a leaf writes its values into
// the leaf block and applies the block to its own renderer at once; the renderer keeps its
// own copy (Renderer::SetPropertyBlock). So thousands of leaves share one material and no
// leaf owns a material copy.
//
// Parameter names are interned once into small integer ids (PropertyToId); a block stores
// (id, value) pairs in two small vectors. After a name's first use, setting, reading,
// clearing and copying a block into a renderer with enough room allocate nothing.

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

class MaterialPropertyBlock {
public:
    // The id of a parameter name, the same for the whole process; made on first use.
    // Ids start at 1.
    static int PropertyToId(std::string_view name);
    // The name of an id made by PropertyToId; empty for an unknown id.
    static std::string_view PropertyName(int id);

    void SetColor(std::string_view name, Color value) { SetColor(PropertyToId(name), value); }
    void SetColor(int id, Color value);
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToId(name), value); }
    void SetFloat(int id, float value);

    // A parameter that was never set reads as (0, 0, 0, 0) or 0.
    Color GetColor(std::string_view name) const { return GetColor(PropertyToId(name)); }
    Color GetColor(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToId(name)); }
    float GetFloat(int id) const;

    bool HasColor(std::string_view name) const { return HasColor(PropertyToId(name)); }
    bool HasColor(int id) const;
    bool HasFloat(std::string_view name) const { return HasFloat(PropertyToId(name)); }
    bool HasFloat(int id) const;

    // Forgets every value (keeps the room for them).
    void Clear();
    bool IsEmpty() const { return colors_.empty() && floats_.empty(); }

    // For the renderer backend: every value set, in the order first set.
    const std::vector<ColorProperty>& Colors() const { return colors_; }
    const std::vector<FloatProperty>& Floats() const { return floats_; }

    friend bool operator==(const MaterialPropertyBlock&, const MaterialPropertyBlock&) = default;

private:
    std::vector<ColorProperty> colors_;  // set colours, in the order first set
    std::vector<FloatProperty> floats_;  // set floats, in the order first set
};

}  // namespace platform
