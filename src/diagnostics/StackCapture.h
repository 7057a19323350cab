#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Quarnwell::DebugUtils {

// The calling thread's stack, innermost frame first, one description per frame ("function at
// file:line" where debug information knows them), with '\' written as '/'.
// `skip` = 0 starts with the function that calls this; 1 starts with that function's caller.
//
// Frames are described through one process-wide symbol table and a bounded cache of
// descriptions shared by every thread, so that threads which log cost no memory of their own.
std::vector<std::string> CaptureStackFrames(std::size_t skip);

// The description of the code at `address` (a return address of a call, as a capture finds
// it), through the shared cache.
std::string DescribeFrame(uintptr_t address);

// How many descriptions the shared cache may hold; it starts afresh when it is full.
inline constexpr std::size_t MaxCachedFrameDescriptions = 4096;
// How many descriptions it holds now.
std::size_t CachedFrameDescriptions();

// Called on the capturing thread at the start of every capture, or nothing when null; lets a
// test see which steps of a record come before the capture and which after it.
void SetCaptureListener(void (*listener)());

}  // namespace Quarnwell::DebugUtils
