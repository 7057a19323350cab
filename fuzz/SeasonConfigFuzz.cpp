// Any bytes given to the season file's loader either load or fail with one app::ConfigError
// naming the file; nothing else may happen.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/data/SeasonConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static const std::string file = "fuzz.json";
    try {
        app::ParseSeasonFile(text, file);
    } catch (const app::ConfigError& error) {
        if (std::string_view(error.what()).substr(0, file.size()) != file)
            __builtin_trap();  // names the file
    }
    return 0;
}
