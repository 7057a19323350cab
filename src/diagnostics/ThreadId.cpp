#include "diagnostics/ThreadId.h"

#include <atomic>

#if defined(__linux__)
#include <unistd.h>
#endif

namespace Quarnwell::DebugUtils {

namespace {

int32_t QueryThreadId() {
#if defined(__linux__)
    return static_cast<int32_t>(gettid());
#else
    // Elsewhere number the threads in the order they first ask; 0 stays free for "no thread".
    static std::atomic<int32_t> nextId{1};
    return nextId.fetch_add(1);
#endif
}

}  // namespace

int32_t CurrentThreadId() {
    thread_local const int32_t id = QueryThreadId();
    return id;
}

}  // namespace Quarnwell::DebugUtils
