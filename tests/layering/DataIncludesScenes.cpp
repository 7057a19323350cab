// Must not compile: the data files' readers sit below the scenes they feed, so a loader test
// or a fuzz target can link them without a scene. The layering test builds this file and
// expects the compiler to say that the header is not there.
#include "app/scenes/GameScene.h"
