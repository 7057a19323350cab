#pragma once

// A control's binding to a named operation of a component (platform/Operations.h): what a
// button's click, a relay's press and release and a slider's change call, with the argument
// the scene binds (`OnGrowButton(1)`, `setLanguage(2)`, `hide(true)`).
//
// Bind checks the operation and its argument at once, so a misspelt binding fails while the
// scene is built instead of in the frame the player presses the button.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Operations.h"
#include "platform/Ref.h"

namespace platform {

struct OperationBinding {
    Ref<Component> target{"target"};  // the component whose operation is called
    std::string operation;            // its registered name
    OperationArg argument;            // the bound argument; none when monostate

    // Calls the operation. A target destroyed since: the binding does nothing. An error thrown
    // by the operation is written to the console (naming the binding); the caller goes on.
    void Invoke() const;
    // For bindings without a bound argument to an operation that takes a float: the slider's
    // value is passed; otherwise the same as Invoke().
    void InvokeWith(float value) const;
};

// A checked binding. An operation `target` does not have, or an argument of another type than
// it takes: std::invalid_argument naming the component, its object, the operation and what was
// expected.
OperationBinding Bind(Component& target, std::string operation, OperationArg argument = {});

// A binding that passes a control's float value (a slider's) to an operation taking a float.
OperationBinding BindValue(Component& target, std::string operation);

// Invoke() on each binding, in order.
void InvokeAll(const std::vector<OperationBinding>& bindings);

}  // namespace platform
