// Any bytes given to the room file's loader either load or fail with one RoomError naming the
// file; nothing else may happen. The marker's picture is looked for in the shipped assets.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "backends/arsim/RoomLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    static const std::string file = "fuzz.json";
    try {
        backends::arsim::ParseRoom(text, file, COFFEE_ASSETS_DIR);
    } catch (const backends::arsim::RoomError& error) {
        if (std::string_view(error.what()).substr(0, file.size()) != file)
            __builtin_trap();  // names the file
    }
    return 0;
}
