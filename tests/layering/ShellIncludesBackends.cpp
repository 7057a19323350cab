// Must not compile: the UI shell is game code and reaches the device only through the engine
// layer, so a phone backend can replace the desktop's. The layering test builds this file and
// expects the compiler to say that the header is not there.
#include "backends/services/XdgShareService.h"
