#pragma once

// Reading the room file. A bad file is refused whole, before any frame, with one message that
// names the file, the JSON path and what was expected there:
//
//     assets/room.json: /surfaces/1/polygon: expected at least 3 points, found an array of 2

#include <cstddef>
#include <string>

#include "backends/arsim/Room.h"
#include "platform/io/DataFileError.h"

namespace backends::arsim {

// A bad room file: the error of every bad data file. what() is the whole message.
using RoomError = platform::DataFileError;

// A room file larger than this is refused unread (a room is a few kilobytes of JSON).
inline constexpr size_t kMaxRoomFileBytes = 1024u * 1024u;
// The narrowest phone camera the room takes, in degrees.
inline constexpr float kMinFieldOfView = 10.0f;
// The finest spacing of a surface's sample points (metres), and the most points one surface
// may have: what the world goes through each frame.
inline constexpr float kMinSampleSpacing = 0.01f;
inline constexpr int kMaxSamplesPerSurface = 100000;

// Reads and checks `path`; the marker's picture is looked for beside it.
Room LoadRoom(const std::string& path);
// The same from text; `file` names it in messages, `folder` is where relative files are.
Room ParseRoom(const std::string& text, const std::string& file, const std::string& folder);

}  // namespace backends::arsim
