#pragma once

// A material: which shader draws a surface and the values of its named parameters.
//
// Materials are shared by pointer (std::shared_ptr<Material>): every leaf renderer points at
// the one leaf material and varies it through property blocks. The engine only records the
// values; the renderer backend reads them, and Version() tells it when to read them again.
//
// Texture parameters name a texture asset ("leaf_albedo.png"); the backend loads it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/MaterialPropertyBlock.h"
#include "platform/math/Color.h"

namespace platform {

struct TextureProperty {
    int id;               // interned parameter name (MaterialPropertyBlock::PropertyToId)
    std::string texture;  // asset name of the texture; the backend resolves it
    friend bool operator==(const TextureProperty&, const TextureProperty&) = default;
};

class Material {
public:
    explicit Material(std::string shaderName = "Standard", std::string name = {});
    // A copy is a material of its own, with a version of its own.
    Material(const Material& other);
    Material& operator=(const Material& other);

    const std::string& Name() const { return name_; }
    void SetName(std::string name);
    const std::string& ShaderName() const { return shaderName_; }
    void SetShaderName(std::string shaderName);

    void SetColor(std::string_view name, Color value);
    void SetFloat(std::string_view name, float value);
    void SetTexture(std::string_view name, std::string texture);

    // A parameter that was never set reads as (0, 0, 0, 0), 0, or an empty texture name.
    Color GetColor(std::string_view name) const { return values_.GetColor(name); }
    float GetFloat(std::string_view name) const { return values_.GetFloat(name); }
    const std::string& GetTexture(std::string_view name) const;
    bool HasColor(std::string_view name) const { return values_.HasColor(name); }
    bool HasFloat(std::string_view name) const { return values_.HasFloat(name); }
    bool HasTexture(std::string_view name) const;

    // For the renderer backend: the colour and float values, and the textures.
    const MaterialPropertyBlock& Values() const { return values_; }
    const std::vector<TextureProperty>& Textures() const { return textures_; }

    // Changes on every change of the material. Versions are unique across all materials of
    // the process, so a backend may key a cache on the version alone.
    uint64_t Version() const { return version_; }

private:
    void Touch();

    std::string name_;                       // for messages and the debug tools
    std::string shaderName_;                 // which shader draws it ("Standard", "Leaf", ...)
    MaterialPropertyBlock values_;           // colour and float parameters
    std::vector<TextureProperty> textures_;  // texture parameters, in the order first set
    uint64_t version_ = 0;                   // see Version()
};

}  // namespace platform
