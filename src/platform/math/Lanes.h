#pragma once

// Lanes: four floats worked on at once, lane by lane. Each lane takes the same IEEE
// operations, in the same order, as the scalar code it stands for, so the results are the same
// to the bit: the plant's paths and the transforms' inverses use it where a step does the same
// sums for x, y, z (and w) side by side.

namespace platform {

using Lanes = float __attribute__((vector_size(16)));

}  // namespace platform
