#include "platform/MaterialPropertyBlock.h"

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

}  // namespace platform
