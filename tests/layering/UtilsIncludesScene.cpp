// Must not compile: the pure utility library sees the engine's math, not its scene.
#include "platform/SceneObject.h"
