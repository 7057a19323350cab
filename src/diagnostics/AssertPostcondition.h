#pragma once

#include <string_view>

#include "diagnostics/LogContext.h"

namespace Quarnwell::DebugUtils {

// Checks made before an operation returns, about what it produced. Call them through the
// QRNW_POSTCONDITION_... macros, which vanish from source files built without
// QRNW_DEBUGUTILS_ASSERT. None has a failure point yet.
class AssertPostcondition {
public:
    AssertPostcondition() = delete;

    static void AssertTrue(bool /*condition*/, std::string_view /*message*/) {}
    // Here the message may be any value that describes the result.
    template <class M>
    static void AssertTrue(bool /*condition*/, const M& /*message*/, LogContext /*context*/) {}
    static void AssertFalse(bool /*condition*/, std::string_view /*message*/) {}
    template <class M>
    static void AssertFalse(bool /*condition*/, const M& /*message*/, LogContext /*context*/) {}
    template <class T>
    static void AssertNotNull(const T& /*obj*/, std::string_view /*message*/ = "Object must not be null.") {}
    template <class T>
    static void AssertNull(const T& /*obj*/, std::string_view /*message*/) {}
    // A text or an optional one.
    template <class S>
    static void AssertNotNullOrEmpty(const S& /*str*/, std::string_view /*message*/) {}
};

}  // namespace Quarnwell::DebugUtils

#ifdef QRNW_DEBUGUTILS_ASSERT
#define QRNW_POSTCONDITION_TRUE(...) ::Quarnwell::DebugUtils::AssertPostcondition::AssertTrue(__VA_ARGS__)
#define QRNW_POSTCONDITION_FALSE(...) ::Quarnwell::DebugUtils::AssertPostcondition::AssertFalse(__VA_ARGS__)
#define QRNW_POSTCONDITION_NOT_NULL(...) \
    ::Quarnwell::DebugUtils::AssertPostcondition::AssertNotNull(__VA_ARGS__)
#define QRNW_POSTCONDITION_NULL(...) ::Quarnwell::DebugUtils::AssertPostcondition::AssertNull(__VA_ARGS__)
#define QRNW_POSTCONDITION_NOT_NULL_OR_EMPTY(...) \
    ::Quarnwell::DebugUtils::AssertPostcondition::AssertNotNullOrEmpty(__VA_ARGS__)
#else
#define QRNW_POSTCONDITION_TRUE(...) ((void)0)
#define QRNW_POSTCONDITION_FALSE(...) ((void)0)
#define QRNW_POSTCONDITION_NOT_NULL(...) ((void)0)
#define QRNW_POSTCONDITION_NULL(...) ((void)0)
#define QRNW_POSTCONDITION_NOT_NULL_OR_EMPTY(...) ((void)0)
#endif
