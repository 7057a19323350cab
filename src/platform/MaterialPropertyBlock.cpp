#include "platform/MaterialPropertyBlock.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace platform {
namespace {

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Interned names live for the process; a deque keeps the strings where they are as it grows,
// so the views handed out stay valid.
struct PropertyNames {
    std::mutex mutex;
    std::unordered_map<std::string, int, StringHash, std::equal_to<>> ids;
    std::deque<std::string> names;  // names[id - 1]
};

PropertyNames& Names() {
    static PropertyNames names;
    return names;
}

template <class Property>
auto FindProperty(std::vector<Property>& properties, int id) {
    return std::find_if(properties.begin(), properties.end(),
                        [id](const Property& p) { return p.id == id; });
}

template <class Property>
auto FindProperty(const std::vector<Property>& properties, int id) {
    return std::find_if(properties.begin(), properties.end(),
                        [id](const Property& p) { return p.id == id; });
}

template <class Property, class Value>
void SetProperty(std::vector<Property>& properties, int id, Value value) {
    auto found = FindProperty(properties, id);
    if (found != properties.end()) {
        found->value = value;
    } else {
        properties.push_back({id, value});
    }
}

}  // namespace

int MaterialPropertyBlock::PropertyToId(std::string_view name) {
    PropertyNames& names = Names();
    std::lock_guard lock(names.mutex);
    auto found = names.ids.find(name);
    if (found != names.ids.end()) {
        return found->second;
    }
    names.names.emplace_back(name);
    const int id = static_cast<int>(names.names.size());
    names.ids.emplace(std::string(name), id);
    return id;
}

std::string_view MaterialPropertyBlock::PropertyName(int id) {
    PropertyNames& names = Names();
    std::lock_guard lock(names.mutex);
    if (id < 1 || static_cast<size_t>(id) > names.names.size()) {
        return {};
    }
    return names.names[static_cast<size_t>(id - 1)];
}

void MaterialPropertyBlock::SetColor(int id, Color value) { SetProperty(colors_, id, value); }
void MaterialPropertyBlock::SetFloat(int id, float value) { SetProperty(floats_, id, value); }

Color MaterialPropertyBlock::GetColor(int id) const {
    auto found = FindProperty(colors_, id);
    return found != colors_.end() ? found->value : Color{0.0f, 0.0f, 0.0f, 0.0f};
}

float MaterialPropertyBlock::GetFloat(int id) const {
    auto found = FindProperty(floats_, id);
    return found != floats_.end() ? found->value : 0.0f;
}

bool MaterialPropertyBlock::HasColor(int id) const { return FindProperty(colors_, id) != colors_.end(); }
bool MaterialPropertyBlock::HasFloat(int id) const { return FindProperty(floats_, id) != floats_.end(); }

void MaterialPropertyBlock::Clear() {
    colors_.clear();
    floats_.clear();
}

}  // namespace platform
