// Must not compile: the plant sits below the app and may not include it. The layering test
// builds this file and expects the compiler to say that the header is not there.
#include "app/commands/Commands.h"
