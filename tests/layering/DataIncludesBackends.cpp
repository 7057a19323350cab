// Must not compile: reading a data file needs no renderer, window or simulated room.
#include "backends/render/GlesRenderer.h"
