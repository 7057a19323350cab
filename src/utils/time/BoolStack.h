#pragma once

#include <string>
#include <unordered_set>

namespace Quarnwell::Utils {

// A set of named holds (pause tokens): on while at least one token is held. Each party uses
// its own token, so the menu releasing its hold cannot end a pause a dialog still holds.
// Holding is not counted: adding a held token twice and removing it once releases it.
class BoolStack {
public:
    void Add(const std::string& id);
    void Remove(const std::string& id);
    void Clear();
    bool IsSet() const;
    // The held tokens joined by "; ", in no particular order; "" when none is held.
    std::string ToString() const;

private:
    std::unordered_set<std::string> stack;  // the held tokens, compared case-sensitively
};

}  // namespace Quarnwell::Utils
