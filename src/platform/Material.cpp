/*
 * Holds a material's names and parameter values, and stamps the material with a fresh version
 * whenever one of them is written. Colours and floats go to the property block, while textures sit
 * in a small list searched by interned id. Setters store first and call Touch() last; they do not
 * compare old and new values, so writing an equal value also changes the version.
 */
#include "platform/Material.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace platform {
namespace {

// Counts up before returning, so the first version is 1 and 0 is not handed out. The counter is
// atomic, so materials changed on different threads cannot draw the same number.
uint64_t NextVersion() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

// GetTexture returns a reference, so its fallback string has to outlive the call.
const std::string& EmptyTexture() {
    static const std::string empty;
    return empty;
}

}  // namespace

Material::Material(std::string shaderName, std::string name)
    : name_(std::move(name)), shaderName_(std::move(shaderName)), version_(NextVersion()) {}

Material::Material(const Material& other)
    : name_(other.name_),
      shaderName_(other.shaderName_),
      values_(other.values_),
      textures_(other.textures_),
      version_(NextVersion()) {}

Material& Material::operator=(const Material& other) {
    if (this != &other) {
        name_ = other.name_;
        shaderName_ = other.shaderName_;
        values_ = other.values_;
        textures_ = other.textures_;
        // Takes a new number instead of copying the other's, since two materials must not share a
        // version.
        Touch();
    }
    return *this;
}

void Material::Touch() { version_ = NextVersion(); }

void Material::SetName(std::string name) {
    name_ = std::move(name);
    Touch();
}

void Material::SetShaderName(std::string shaderName) {
    shaderName_ = std::move(shaderName);
    Touch();
}

void Material::SetColor(std::string_view name, Color value) {
    values_.SetColor(name, value);
    Touch();
}

void Material::SetFloat(std::string_view name, float value) {
    values_.SetFloat(name, value);
    Touch();
}

void Material::SetTexture(std::string_view name, std::string texture) {
    const int id = MaterialPropertyBlock::PropertyToId(name);
    auto found = std::find_if(textures_.begin(), textures_.end(),
                              [id](const TextureProperty& t) { return t.id == id; });
    if (found != textures_.end()) {
        // Overwriting in place keeps one entry per id and its position in the list.
        found->texture = std::move(texture);
    } else {
        textures_.push_back({id, std::move(texture)});
    }
    Touch();
}

const std::string& Material::GetTexture(std::string_view name) const {
    const int id = MaterialPropertyBlock::PropertyToId(name);
    auto found = std::find_if(textures_.begin(), textures_.end(),
                              [id](const TextureProperty& t) { return t.id == id; });
    return found != textures_.end() ? found->texture : EmptyTexture();
}

bool Material::HasTexture(std::string_view name) const {
    const int id = MaterialPropertyBlock::PropertyToId(name);
    return std::any_of(textures_.begin(), textures_.end(),
                       [id](const TextureProperty& t) { return t.id == id; });
}

}  // namespace platform
