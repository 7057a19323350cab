#include "platform/Operations.h"

#include <map>
#include <unordered_map>

namespace platform::detail {
namespace {

// Per class: name -> operation. std::map keeps Operation addresses stable, so delayed calls
// may hold a pointer to the one they will call.
using OperationTable = std::map<std::string, Operation, std::less<>>;

std::unordered_map<std::type_index, OperationTable>& Registry() {
    static std::unordered_map<std::type_index, OperationTable> registry;
    return registry;
}

}  // namespace

void AddOperation(std::type_index type, Operation operation) {
    OperationTable& table = Registry()[type];
    auto found = table.find(operation.name);
    if (found != table.end()) {
        // Replaced in place: a pending delayed call keeps pointing at a live entry.
        found->second.argIndex = operation.argIndex;
        found->second.call = std::move(operation.call);
        return;
    }
    std::string name = operation.name;
    table.emplace(std::move(name), std::move(operation));
}

const Operation* FindOperation(std::type_index type, std::string_view name) {
    auto& registry = Registry();
    auto table = registry.find(type);
    if (table == registry.end()) {
        return nullptr;
    }
    auto found = table->second.find(name);
    return found == table->second.end() ? nullptr : &found->second;
}

}  // namespace platform::detail
