/*
 * Checks bindings when they are made and runs them later. Bind and BindValue look the operation up
 * and compare argument types, throwing on a mismatch; the invoking functions all end in Call,
 * which skips a missing target and logs a std::exception. Types are compared by number, the
 * argument's variant index against the operation's argIndex, where 1 is an int and 2 a float.
 */
#include "platform/ui/OperationBinding.h"

#include <stdexcept>

#include "platform/Console.h"
#include "platform/SceneObject.h"

namespace platform {
namespace {

// Indexed by argIndex and by the variant's index(), so the order here must follow the alternatives
// of OperationArg.
const char* const kArgNames[] = {"no argument", "an int", "a float", "a bool", "a string"};

std::string Describe(const Component& target, const std::string& operation) {
    const std::string where = target.HasObject() ? target.Object().Path() : std::string("(no object)");
    return std::string(target.TypeName()) + " on '" + where + "', operation '" + operation + "'";
}

void Call(const OperationBinding& binding, const OperationArg& argument) {
    Component* target = binding.target.Get();
    if (!target) return;
    // Catching here, for each binding, lets InvokeAll go on to the next one after an operation
    // throws.
    try {
        target->CallOperationWith(binding.operation, argument);
    } catch (const std::exception& e) {
        Console::LogError("binding to " + Describe(*target, binding.operation) + ": " + e.what());
    }
}

}  // namespace

void OperationBinding::Invoke() const { Call(*this, argument); }

void OperationBinding::InvokeWith(float value) const {
    Component* component = target.Get();
    if (!component) return;
    const detail::Operation* op = component->FindOperation(operation);
    // A bound argument wins over the control's value: a binding that holds 0.5 still passes 0.5
    // when the slider sends 0.8.
    if (std::holds_alternative<std::monostate>(argument) && op && op->argIndex == 2) {
        Call(*this, OperationArg{value});
    } else {
        Call(*this, argument);
    }
}

OperationBinding Bind(Component& target, std::string operation, OperationArg argument) {
    const detail::Operation* op = target.FindOperation(operation);
    if (!op) {
        throw std::invalid_argument("binding to " + Describe(target, operation) +
                                    ": the component has no operation of that name");
    }
    const size_t given = argument.index();
    // An int is taken for a float, as named calls take it.
    const bool fits = given == op->argIndex || (given == 1 && op->argIndex == 2);
    if (!fits) {
        throw std::invalid_argument("binding to " + Describe(target, operation) + ": expected " +
                                    kArgNames[op->argIndex] + ", the binding gives " + kArgNames[given]);
    }
    OperationBinding binding;
    binding.target = &target;
    binding.operation = std::move(operation);
    binding.argument = std::move(argument);
    return binding;
}

OperationBinding BindValue(Component& target, std::string operation) {
    const detail::Operation* op = target.FindOperation(operation);
    if (!op || op->argIndex != 2) {
        throw std::invalid_argument("binding to " + Describe(target, operation) +
                                    (op ? ": expected an operation that takes a float, it takes " +
                                              std::string(kArgNames[op->argIndex])
                                        : std::string(": the component has no operation of that name")));
    }
    // The argument stays empty, which is how InvokeWith knows to pass the control's value.
    OperationBinding binding;
    binding.target = &target;
    binding.operation = std::move(operation);
    return binding;
}

void InvokeAll(const std::vector<OperationBinding>& bindings) {
    // Iterates the caller's own list, so an operation must not add or remove bindings in the list
    // being run.
    for (const OperationBinding& binding : bindings) binding.Invoke();
}

}  // namespace platform
