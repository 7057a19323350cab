#pragma once

#include <string_view>

namespace Quarnwell::DebugUtils {

// Brackets a stretch of code as a named profiling sample. Call it through
// QRNW_PROFILER_BEGIN_SAMPLE / QRNW_PROFILER_END_SAMPLE, which vanish from source files built
// without QRNW_DEBUGUTILS_PROFILER. No profiler is attached yet, so the samples go nowhere.
class ConditionalProfiler {
public:
    ConditionalProfiler() = delete;

    // Name of the build switch of the two operations.
    static constexpr std::string_view ProfilerDefine = "QRNW_DEBUGUTILS_PROFILER";

    static void BeginSample(std::string_view /*str*/) {}
    static void EndSample() {}
};

}  // namespace Quarnwell::DebugUtils

#ifdef QRNW_DEBUGUTILS_PROFILER
#define QRNW_PROFILER_BEGIN_SAMPLE(...) ::Quarnwell::DebugUtils::ConditionalProfiler::BeginSample(__VA_ARGS__)
#define QRNW_PROFILER_END_SAMPLE() ::Quarnwell::DebugUtils::ConditionalProfiler::EndSample()
#else
#define QRNW_PROFILER_BEGIN_SAMPLE(...) ((void)0)
#define QRNW_PROFILER_END_SAMPLE() ((void)0)
#endif
