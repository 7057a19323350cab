#pragma once
// A bad data file: unreadable, malformed, or a field that is not what the game expects. One
// type for every file the game and the engine read (plant configuration, season, texts, room,
// animation clips and controllers, recordings), so a command catches one thing and prints one
// shape of message. what() is the whole message, and it always starts with the file:
//
//     assets/room.json: /surfaces/1/height: expected a number of at least 0, found the string "tall"
//
// It carries no JSON of its own, so headers that only say what a loader throws stay free of
// the JSON library.

#include <stdexcept>

namespace platform {

class DataFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
