#pragma once
// A bad data file of the game (plant configuration, season, texts, room, animations,
// recordings, sprites, sounds): the engine's one error for a bad data file, under the name the
// commands catch. The JSON files are read with platform/io/JsonField.h.

#include "platform/io/DataFileError.h"

namespace app {

using ConfigError = platform::DataFileError;

}  // namespace app
