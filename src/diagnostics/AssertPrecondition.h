#pragma once

#include <cstddef>
#include <string_view>

#include "diagnostics/LogContext.h"
#include "platform/math/Vector.h"

namespace Quarnwell::DebugUtils {

// Checks made on entry to an operation, about what its caller passed. Call them through the
// QRNW_PRECONDITION_... macros, which vanish from source files built without
// QRNW_DEBUGUTILS_ASSERT. Only the size check has a failure point yet.
class AssertPrecondition {
public:
    AssertPrecondition() = delete;

    static void AssertTrue(bool /*condition*/, std::string_view /*message*/) {}
    static void AssertTrue(bool /*condition*/, std::string_view /*message*/, LogContext /*context*/) {}
    static void AssertFalse(bool /*condition*/, std::string_view /*message*/) {}
    static void AssertFalse(bool /*condition*/, std::string_view /*message*/, LogContext /*context*/) {}
    template <class T>
    static void AssertNotNull(const T& /*obj*/, std::string_view /*message*/ = "Object must not be null") {}
    template <class T>
    static void AssertNull(const T& /*obj*/, std::string_view /*message*/) {}
    // A text (or an optional one) or a collection.
    template <class C>
    static void AssertNotNullOrEmpty(const C& /*collection*/, std::string_view /*message*/) {}
    static void AssertNormalised(const platform::Vector3& /*a*/, std::string_view /*message*/) {}

    // True when `T` does not take `expectedSize` bytes, e.g. a struct handed to a shader or file
    // whose layout must not drift.
    template <class T>
    static bool AssertSizeOfIs(std::size_t expectedSize, std::string_view /*message*/) {
        return sizeof(T) != expectedSize;
    }
};

}  // namespace Quarnwell::DebugUtils

#ifdef QRNW_DEBUGUTILS_ASSERT
#define QRNW_PRECONDITION_TRUE(...) ::Quarnwell::DebugUtils::AssertPrecondition::AssertTrue(__VA_ARGS__)
#define QRNW_PRECONDITION_FALSE(...) ::Quarnwell::DebugUtils::AssertPrecondition::AssertFalse(__VA_ARGS__)
#define QRNW_PRECONDITION_NOT_NULL(...) \
    ::Quarnwell::DebugUtils::AssertPrecondition::AssertNotNull(__VA_ARGS__)
#define QRNW_PRECONDITION_NULL(...) ::Quarnwell::DebugUtils::AssertPrecondition::AssertNull(__VA_ARGS__)
#define QRNW_PRECONDITION_NOT_NULL_OR_EMPTY(...) \
    ::Quarnwell::DebugUtils::AssertPrecondition::AssertNotNullOrEmpty(__VA_ARGS__)
#define QRNW_PRECONDITION_NORMALISED(...) \
    ::Quarnwell::DebugUtils::AssertPrecondition::AssertNormalised(__VA_ARGS__)
#define QRNW_PRECONDITION_SIZE_OF_IS(type, ...) \
    ((void)::Quarnwell::DebugUtils::AssertPrecondition::AssertSizeOfIs<type>(__VA_ARGS__))
#else
#define QRNW_PRECONDITION_TRUE(...) ((void)0)
#define QRNW_PRECONDITION_FALSE(...) ((void)0)
#define QRNW_PRECONDITION_NOT_NULL(...) ((void)0)
#define QRNW_PRECONDITION_NULL(...) ((void)0)
#define QRNW_PRECONDITION_NOT_NULL_OR_EMPTY(...) ((void)0)
#define QRNW_PRECONDITION_NORMALISED(...) ((void)0)
#define QRNW_PRECONDITION_SIZE_OF_IS(type, ...) ((void)0)
#endif
