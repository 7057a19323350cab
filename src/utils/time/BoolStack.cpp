#include "utils/time/BoolStack.h"

namespace Quarnwell::Utils {

void BoolStack::Add(const std::string& id) { stack.insert(id); }

void BoolStack::Remove(const std::string& id) { stack.erase(id); }

void BoolStack::Clear() { stack.clear(); }

bool BoolStack::IsSet() const { return !stack.empty(); }

std::string BoolStack::ToString() const {
    std::string text;
    for (const std::string& token : stack) {
        text += token;
        text += "; ";
    }
    // Drop the separator after the last token. A lone empty token gives "; ", which is
    // shorter than three characters and so is kept as it is.
    if (text.size() >= 3) {
        text.resize(text.size() - 2);
    }
    return text;
}

}  // namespace Quarnwell::Utils
