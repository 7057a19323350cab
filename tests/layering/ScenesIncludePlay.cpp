// Must not compile: a scene is assembled the same whoever plays it, the autopilot included.
#include "app/play/Autopilot.h"
