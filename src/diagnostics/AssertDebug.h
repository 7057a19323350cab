#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "diagnostics/LogContext.h"
#include "platform/math/Clock.h"
#include "platform/math/Vector.h"

namespace Quarnwell::DebugUtils {

// Debug checks for conditions, thread use and operations that take too long, with per-thread
// suppression of chosen kinds of error. Call them through the QRNW_ASSERT_... macros: they
// vanish, arguments and all, from every source file built without QRNW_DEBUGUTILS_ASSERT.
//
// The checks report nothing yet. Those that have a failure point keep their bookkeeping up to
// date and return true when this call is where a report belongs, so that callers and tests can
// tell; the macros drop that value.
class AssertDebug {
public:
    AssertDebug() = delete;

    // Kinds of error that a stretch of code can suppress.
    enum class Error : int32_t {
        Error_AssertMainThread = 0,
        Error_AssertWorkerThread = 1,
        Error_AssertTimeCritical = 2,
        Error_AssertNotTimeCritical = 3,
    };

    // One watched operation of AssertTimeout.
    struct Tuple {
        // Local wall-clock time of the key's first call; never restarted.
        platform::LocalTime startTime;
        // Set once the operation has overrun its time.
        bool alreadyTriggered = false;
    };

    // Name of the build switch of all checks.
    static constexpr std::string_view AssertDefine = "QRNW_DEBUGUTILS_ASSERT";

    // First call only: the calling thread becomes the main thread and the thread checks start.
    static void Initialize();

    // Suppresses `errors` on the calling thread until the matching pop, on top of what the
    // enclosing level already suppresses.
    static void suppressErrorPush(const std::vector<Error>& errors);
    // Back to the enclosing level; nothing when no level is pushed.
    static void suppressErrorPop();
    // "There are suppressed errors: <kind>, <kind>, " while the calling thread suppresses
    // something (a pushed level, even an empty one); none otherwise.
    static std::optional<std::string> AssertNoSuppresedErrors();
    // True when the calling thread suppresses `error` at its current level.
    static bool isErrorSuppressed(Error error);

    // Conditions and null checks: no failure point yet.
    static void AssertTrue(bool /*condition*/, std::string_view /*message*/) {}
    static void AssertTrue(bool /*condition*/, std::string_view /*message*/, LogContext /*context*/) {}
    static void AssertFalse(bool /*condition*/, std::string_view /*message*/) {}
    static void AssertFalse(bool /*condition*/, std::string_view /*message*/, LogContext /*context*/) {}
    template <class T>
    static void AssertNotNull(const T& /*obj*/, std::string_view /*message*/) {}
    template <class T>
    static void AssertNull(const T& /*obj*/, std::string_view /*message*/) {}

    // True when `str` is none or empty.
    static bool AssertNotNullOrEmpty(const std::optional<std::string>& str, std::string_view message);
    // True when `collection` is there and empty; none is no failure.
    template <std::ranges::sized_range C>
    static bool AssertNotNullOrEmpty(const std::optional<C>& collection, std::string_view /*message*/) {
        return collection.has_value() && std::ranges::size(*collection) == 0;
    }
    // True when `collection` is empty.
    template <std::ranges::sized_range C>
    requires(!std::is_array_v<C>) static bool AssertNotNullOrEmpty(const C& collection,
                                                                   std::string_view /*message*/) {
        return std::ranges::size(collection) == 0;
    }

    // Watches the operation that `thisPointer` and `uniqueID` name: its clock starts at the
    // first call with that pair; a later call after more than `timeout` seconds is a failure,
    // once, or on every such call with `failOnEachCall`. Returns true at a failure.
    // A null `thisPointer`: std::invalid_argument. For the main thread.
    static bool AssertTimeout(const void* thisPointer, std::string_view uniqueID, float timeout,
                              std::string_view message, bool failOnEachCall = false);

    // True when called off the main thread, once Initialize has run and unless suppressed.
    static bool AssertMainThread(std::optional<std::string_view> message = std::nullopt);
    // True when called on the main thread, once Initialize has run and unless suppressed.
    static bool AssertWorkerThread(std::optional<std::string_view> message = std::nullopt);

    // Runs `action` once; for checks too long for one expression.
    static void AssertLambda(const std::function<void()>& action);
    static void AssertPCOnly(std::string_view /*message*/) {}
    // True when the length of `a`, taken in double precision, is outside 0.99999 to 1.00001.
    static bool AssertNormalized(const platform::Vector3& a, std::string_view message);
    // True when the running renderer cannot draw `shader` (asks the engine). Defined in
    // diagnostics_engine, which links the engine layer.
    static bool AssertShaderIsSupported(std::string_view shader, std::string_view message);

private:
    // Main thread's id as CurrentThreadId() gives it; 0 until Initialize.
    static inline std::atomic<int32_t> mainThreadId{0};
    // Set by the first Initialize.
    static inline std::atomic<bool> isInitialized{false};
    // Per thread: one list per pushed level, each holding every kind suppressed at that level.
    static inline thread_local std::vector<std::vector<Error>> _suppressedErrorStack;
};

// "Error_AssertMainThread", ...
std::string_view ErrorName(AssertDebug::Error error);

}  // namespace Quarnwell::DebugUtils

#ifdef QRNW_DEBUGUTILS_ASSERT
#define QRNW_ASSERT_INITIALIZE() ::Quarnwell::DebugUtils::AssertDebug::Initialize()
#define QRNW_ASSERT_SUPPRESS_PUSH(...) ::Quarnwell::DebugUtils::AssertDebug::suppressErrorPush(__VA_ARGS__)
#define QRNW_ASSERT_SUPPRESS_POP() ::Quarnwell::DebugUtils::AssertDebug::suppressErrorPop()
#define QRNW_ASSERT_NO_SUPPRESSED_ERRORS() \
    ((void)::Quarnwell::DebugUtils::AssertDebug::AssertNoSuppresedErrors())
#define QRNW_ASSERT_TRUE(...) ::Quarnwell::DebugUtils::AssertDebug::AssertTrue(__VA_ARGS__)
#define QRNW_ASSERT_FALSE(...) ::Quarnwell::DebugUtils::AssertDebug::AssertFalse(__VA_ARGS__)
#define QRNW_ASSERT_NOT_NULL(...) ::Quarnwell::DebugUtils::AssertDebug::AssertNotNull(__VA_ARGS__)
#define QRNW_ASSERT_NULL(...) ::Quarnwell::DebugUtils::AssertDebug::AssertNull(__VA_ARGS__)
#define QRNW_ASSERT_NOT_NULL_OR_EMPTY(...) \
    ((void)::Quarnwell::DebugUtils::AssertDebug::AssertNotNullOrEmpty(__VA_ARGS__))
#define QRNW_ASSERT_TIMEOUT(...) ((void)::Quarnwell::DebugUtils::AssertDebug::AssertTimeout(__VA_ARGS__))
#define QRNW_ASSERT_MAIN_THREAD(...) \
    ((void)::Quarnwell::DebugUtils::AssertDebug::AssertMainThread(__VA_ARGS__))
#define QRNW_ASSERT_WORKER_THREAD(...) \
    ((void)::Quarnwell::DebugUtils::AssertDebug::AssertWorkerThread(__VA_ARGS__))
#define QRNW_ASSERT_LAMBDA(...) ::Quarnwell::DebugUtils::AssertDebug::AssertLambda(__VA_ARGS__)
#define QRNW_ASSERT_PC_ONLY(...) ::Quarnwell::DebugUtils::AssertDebug::AssertPCOnly(__VA_ARGS__)
#define QRNW_ASSERT_NORMALIZED(...) \
    ((void)::Quarnwell::DebugUtils::AssertDebug::AssertNormalized(__VA_ARGS__))
#define QRNW_ASSERT_SHADER_IS_SUPPORTED(...) \
    ((void)::Quarnwell::DebugUtils::AssertDebug::AssertShaderIsSupported(__VA_ARGS__))
#else
#define QRNW_ASSERT_INITIALIZE() ((void)0)
#define QRNW_ASSERT_SUPPRESS_PUSH(...) ((void)0)
#define QRNW_ASSERT_SUPPRESS_POP() ((void)0)
#define QRNW_ASSERT_NO_SUPPRESSED_ERRORS() ((void)0)
#define QRNW_ASSERT_TRUE(...) ((void)0)
#define QRNW_ASSERT_FALSE(...) ((void)0)
#define QRNW_ASSERT_NOT_NULL(...) ((void)0)
#define QRNW_ASSERT_NULL(...) ((void)0)
#define QRNW_ASSERT_NOT_NULL_OR_EMPTY(...) ((void)0)
#define QRNW_ASSERT_TIMEOUT(...) ((void)0)
#define QRNW_ASSERT_MAIN_THREAD(...) ((void)0)
#define QRNW_ASSERT_WORKER_THREAD(...) ((void)0)
#define QRNW_ASSERT_LAMBDA(...) ((void)0)
#define QRNW_ASSERT_PC_ONLY(...) ((void)0)
#define QRNW_ASSERT_NORMALIZED(...) ((void)0)
#define QRNW_ASSERT_SHADER_IS_SUPPORTED(...) ((void)0)
#endif
