// Any text given to the growth-path parser either parses into one point per line or fails
// with platform::FormatError; nothing else may happen (no other exception, no crash, no read
// past the text).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "plant/CoffeeUtils.h"
#include "platform/Errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto points = Quarnwell::Orvanta::CoffeeUtils::ParsePath(text);
        size_t lines = 1;
        for (char c : text) lines += c == '\n' ? 1 : 0;
        if (points.size() != lines) __builtin_trap();  // one point per line, none dropped
    } catch (const platform::FormatError&) {
        // a clear refusal is the other allowed outcome
    }
    return 0;
}
