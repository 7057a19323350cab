#pragma once

// The coroutine machinery of the routines (platform/Routine.h): <coroutine> where the standard
// library has it, else the experimental header that libc++ 13 ships in its place (the same
// types, one namespace further in).

#if __has_include(<coroutine>) && defined(__cpp_impl_coroutine)
#include <coroutine>
namespace platform::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace platform::coro
#else
#include <experimental/coroutine>
namespace platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace platform::coro
#endif
