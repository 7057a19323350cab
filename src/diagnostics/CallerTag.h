#pragma once

#include <string>
#include <string_view>

#include "platform/compat/SourceLocation.h"

namespace Quarnwell::DebugUtils {

// The default tag of a log record: the namespace-qualified class of the calling method with
// "::" written as "-". A method of `Quarnwell::Orvanta::CoffeePlant` (or a lambda inside one)
// gives "Quarnwell-Orvanta-CoffeePlant". A free function gives its namespace; a free function
// in the global namespace gives its own name.
std::string CallerTag(const platform::SourceLocation& caller);

// The same, from the compiler's text of a function signature
// ("void Quarnwell::Orvanta::CoffeePlant::Grow(float, float)").
std::string CallerTagFromSignature(std::string_view signature);

}  // namespace Quarnwell::DebugUtils
