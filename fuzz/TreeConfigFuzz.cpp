// Any bytes given to the plant configuration loader either load into a complete configuration
// whose every number is finite, or fail with one app::ConfigError; nothing else may happen (no
// other exception, no crash, no overflow, no unbounded allocation).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/data/TreeConfigFields.h"
#include "app/data/TreeConfigLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static const std::string file = "fuzz.json";
    try {
        const app::LoadedTreeConfig loaded = app::ParseTreeConfig(text, file);
        if (!loaded.config) __builtin_trap();
        // Every number read lies within its field's bounds.
        for (const app::ConfigField& field : app::ConfigFields()) {
            if (field.kind == app::ConfigFieldKind::Number &&
                !field.bounds.Accepts(*loaded.config.*field.number)) {
                __builtin_trap();
            }
            if (field.kind == app::ConfigFieldKind::Range) {
                const auto range = *loaded.config.*field.range;
                if (!field.bounds.Accepts(range.x) || !field.bounds.Accepts(range.y) || range.x > range.y) {
                    __builtin_trap();
                }
            }
        }
    } catch (const app::ConfigError& error) {
        if (std::string_view(error.what()).substr(0, file.size()) != file)
            __builtin_trap();  // names the file
    }
    return 0;
}
