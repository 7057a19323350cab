#pragma once

// Named operations: what scene bindings, animation events and delayed calls reach by name.
//
// Each component class lists its operations once, usually in a static member
//
//     static void RegisterOperations() {
//         platform::RegisterOperation<TimeController>("OnGrowButton", &TimeController::OnGrowButton);
//         platform::RegisterOperation<TimeController>("ActivateButton", &TimeController::ActivateButton);
//     }
//
// which ComponentOf calls the first time an operation of that class is looked up. Calling
// RegisterOperation directly (from a test, from app/) works too. An operation takes no
// argument or one bound argument of type int, float, bool or std::string; its result, if any,
// is dropped. Operations registered for a base class are found on derived classes.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>

namespace platform {

class Component;

// The bound argument of a call; monostate = no argument.
using OperationArg = std::variant<std::monostate, int, float, bool, std::string>;

namespace detail {

struct Operation {
    std::string name;     // as bindings and delayed calls spell it ("ActivateButton")
    size_t argIndex = 0;  // index into OperationArg of the argument it takes (0 = none)
    std::function<void(Component&, const OperationArg&)> call;  // casts to the class, calls
};

// Adds or replaces the operation `name` of class `type`.
void AddOperation(std::type_index type, Operation operation);
// The operation `name` registered for exactly `type`, or nullptr.
const Operation* FindOperation(std::type_index type, std::string_view name);

template <class A>
constexpr size_t ArgIndexOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, int>)
        return 1;
    else if constexpr (std::is_same_v<D, float>)
        return 2;
    else if constexpr (std::is_same_v<D, bool>)
        return 3;
    else if constexpr (std::is_same_v<D, std::string>)
        return 4;
    else
        static_assert(sizeof(A) == 0, "a named operation takes int, float, bool or std::string");
}

}  // namespace detail

template <class T, class R>
void RegisterOperation(std::string name, R (T::*method)()) {
    detail::AddOperation(typeid(T), {std::move(name), 0, [method](Component& c, const OperationArg&) {
                                         (static_cast<T&>(c).*method)();
                                     }});
}

template <class T, class R>
void RegisterOperation(std::string name, R (T::*method)() const) {
    detail::AddOperation(typeid(T), {std::move(name), 0, [method](Component& c, const OperationArg&) {
                                         (static_cast<const T&>(c).*method)();
                                     }});
}

template <class T, class R, class A>
void RegisterOperation(std::string name, R (T::*method)(A)) {
    constexpr size_t index = detail::ArgIndexOf<A>();
    detail::AddOperation(typeid(T), {std::move(name), index, [method](Component& c, const OperationArg& arg) {
                                         (static_cast<T&>(c).*method)(std::get<index>(arg));
                                     }});
}

}  // namespace platform
