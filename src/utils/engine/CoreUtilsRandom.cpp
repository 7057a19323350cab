// The engine half of CoreUtils::GetRandomListFromList: its draws come from the game's one
// random generator, so a seeded run draws the same lists every time.

#include "utils/CoreUtils.h"

#include "platform/Random.h"

namespace Quarnwell::Utils::detail {

int32_t EngineRandomIndex(int32_t count) { return platform::Random::Range(0, count); }

}  // namespace Quarnwell::Utils::detail
