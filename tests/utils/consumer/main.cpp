// Uses a little of everything the package offers and prints what it got; the install test
// compares the output.

#include "diagnostics/Diagnostics.h"
#include "utils/Utils.h"

#include <cstdio>
#include <string>

int main() {
    using namespace Quarnwell::Utils;

    std::string line = "time ";
    StringUtils::ToPrettyTime(83.25, line);
    line += " map ";
    StringUtils::AppendInt(line, static_cast<int32_t>(MathUtils::MapAndClamp(0, 10, 100, 200, 5)));
    line += " ordinal ";
    line += MathUtils::ToOrdinal(21);

    platform::Curve curve = platform::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    const platform::Curve copy = EngineUtils::Clone(curve);
    line += copy.keys.size() == 2 ? " curve ok" : " curve broken";

    Quarnwell::DebugUtils::Log::Warn("consumer says hello");
    std::printf("%s\n", line.c_str());
    return 0;
}
