// Any bytes given to the recording reader either read as a recording that writes back to text
// reading as the very same recording (a replay of what was read is exact), or fail with one
// app::ConfigError naming the file; nothing else may happen.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/data/InputRecording.h"
#include "app/data/JsonField.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static const std::string file = "fuzz.rec";
    try {
        const app::Recording recording = app::ParseRecording(text, file);
        if (!(app::ParseRecording(app::FormatRecording(recording), file) == recording))
            __builtin_trap();  // what was read does not survive being written again
    } catch (const app::ConfigError& error) {
        if (std::string_view(error.what()).substr(0, file.size()) != file)
            __builtin_trap();  // names the file
    }
    return 0;
}
