// Must not compile: the designer's tools and the game played sit side by side, each above the
// scenes; neither includes the other.
#include "app/play/GameReplay.h"
