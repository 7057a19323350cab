#pragma once

// A text label of the plant's test panel: DebugGui writes it, DebugPanel shows it. (The
// game's own labels are the engine's retained UI; the test panel is drawn immediate-mode.)

#include <string>

#include "platform/Component.h"

namespace Quarnwell::Orvanta::Debug {

class DebugText : public platform::ComponentOf<DebugText> {
public:
    std::string text;  // what the label shows; set by whoever the label belongs to
};

}  // namespace Quarnwell::Orvanta::Debug
