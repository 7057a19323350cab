#pragma once
// What the imprint panel tells a player about the game (assets/about.json):
//
//     { "name": "Coffee season",
//       "address": "https://...",                 the project's address
//       "licences": [ { "what": "SDL2", "licence": "zlib" }, ... ] }
//
// The version is the build's (GameVersion), not in the file. Every member is required; an
// unknown one, a missing one or an empty name or address is refused naming the file and field.

#include <string>
#include <string_view>
#include <vector>

namespace app {

struct AboutGame {
    struct Licence {
        std::string what;     // a library, the font or the sounds the game ships
        std::string licence;  // its licence, as a short name
    };
    std::string file;
    std::string name;
    std::string address;
    std::vector<Licence> licences;
};

// Throws ConfigError "<file>: <JSON path>: <what was expected>".
AboutGame ParseAboutGame(std::string_view text, const std::string& file);
AboutGame LoadAboutGame(const std::string& file);

// The imprint's text: the name and version, the licences, the address (text markup).
std::string ImprintText(const AboutGame& about, std::string_view version);

}  // namespace app
