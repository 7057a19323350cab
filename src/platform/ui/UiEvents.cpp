/*
 * Reports a handler's exception as one console error line, giving the component's type, its
 * object's path and the message.
 */
#include "platform/ui/UiEvents.h"

#include <string>

#include "platform/Console.h"

namespace platform::detail {

void LogHandlerFailure(const Component& component, const char* what) {
    const std::string where = component.HasObject() ? component.Object().Path() : std::string("(no object)");
    Console::LogError(std::string(component.TypeName()) + " on " + where + ": " + what);
}

}  // namespace platform::detail
