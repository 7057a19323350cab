// Any bytes given to the animation loader, as a clip or (first byte odd) as a controller, either
// load or fail with one AnimationDataError naming the file; nothing else may happen. A
// controller may name the clip "a.json" (a short fade); any other clip is missing.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/AnimationLoader.h"

namespace {

std::shared_ptr<const platform::AnimationClip> ResolveClip(const std::string& clipFile) {
    static const auto clip = platform::ParseAnimationClip(
        R"({"length": 0.5, "curves": [{"property": "CanvasGroup.alpha",
            "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]}]})",
        "a.json");
    if (clipFile != "a.json") throw platform::AnimationDataError("no such clip");
    return clip;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    static const std::string file = "fuzz.json";
    try {
        if (data[0] & 1) {
            platform::ParseAnimatorController(text, file, ResolveClip);
        } else {
            platform::ParseAnimationClip(text, file);
        }
    } catch (const platform::AnimationDataError& error) {
        if (std::string_view(error.what()).substr(0, file.size()) != file)
            __builtin_trap();  // names the file
    }
    return 0;
}
